// Whether the program opens its window or measures on the command line. Qt's standard
// options (-platform, -style, -display, ...) belong to the window, as in every Qt
// program; any other argument asks for the command line.
#pragma once

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QStringList>

namespace kw {

struct LaunchMode {
    Q_DECLARE_TR_FUNCTIONS(LaunchMode)

public:
    bool window = true;
    // For the command line: the arguments without Qt's options, which it has no use for.
    QStringList commandLine;

    // The arguments after the program's name.
    static LaunchMode Choose(const QStringList& arguments);

    // The number of arguments a Qt option takes up at this place (itself and its value),
    // 0 when the argument is no Qt option or its value is missing.
    static int QtOptionLength(const QStringList& arguments, qsizetype index);

    // Whether the window would find no display to open on: X11 or Wayland chosen (or left to
    // Qt, which picks one of them) while neither DISPLAY nor WAYLAND_DISPLAY is set. Qt itself
    // would abort there; the program says what to do instead.
    static bool DisplayMissing(const QStringList& arguments, const QProcessEnvironment& environment);
    // The sentence for that case: no display, and how to measure without one.
    static QString NoDisplayText();
};

} // namespace kw
