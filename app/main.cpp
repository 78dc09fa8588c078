// Kringelwert: an interactive processor benchmark that times a drawing of the
// Mandelbrot set. Builds the main window on the machine's real clock, time source,
// working directory and mail system, and runs until the main window is closed.
// With arguments other than Qt's own it measures without a window (see cli/).
#include "app/LaunchMode.h"
#include "glyphs/Glyphs.h"
#include "app/TForm1.h"
#include "bench/ClockProbe.h"
#include "cli/ExitCode.h"
#include "cli/HeadlessCommand.h"
#include "language/ProcessLocale.h"
#include "language/Translations.h"
#include "freeview/TForm2.h"
#include "history/HistoryFile.h"
#include "mail/SendmailTransport.h"
#include "platform/SystemTime.h"
#include "platform/Version.h"
#include "submission/SubmissionChoice.h"
#include "platform/WorkingDirectory.h"
#include "platform/linux/WriteSignals.h"
#include "platform/widgets/TApplication.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    // Before Qt reads the locale, so that it finds a UTF-8 one and has nothing to warn about.
    kw::ProcessLocale::MakeUtf8();
    // A file that outgrows the size limit is a failed write, reported with its exit code (or
    // in the window's message box) while the last good result.bh stays, not a kill without a
    // word that leaves a cut file behind. A closed pipe still ends a run as it ends any filter.
    kw::WriteSignals::FailWritesPastTheSizeLimit();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const kw::LaunchMode mode = kw::LaunchMode::Choose(arguments);

    // Any other argument asks for a measurement without a window; no display is needed
    // then, and Qt's options have nothing to act on.
    if (!mode.window) {
        if (mode.commandLine == arguments)
            return kw::HeadlessCommand::Main(argc, argv);
        QByteArrayList kept{QByteArray(argv[0])};
        for (const QString& argument : mode.commandLine)
            kept << argument.toLocal8Bit();
        std::vector<char*> keptArgv;
        for (QByteArray& argument : kept)
            keptArgv.push_back(argument.data());
        keptArgv.push_back(nullptr);
        return kw::HeadlessCommand::Main(int(kept.size()), keptArgv.data());
    }

    // Qt would abort without a display, with a message about reinstalling; say what to do.
    if (kw::LaunchMode::DisplayMissing(arguments, QProcessEnvironment::systemEnvironment())) {
        QCoreApplication core(argc, argv);
        const auto translations = kw::Translations::ForProcess(QStringLiteral("kringelwert"));
        const QByteArray text =
            (QStringLiteral("kringelwert: ") + kw::LaunchMode::NoDisplayText() + QLatin1Char('\n')).toLocal8Bit();
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
        return kw::ExitNoDisplay;
    }

    kw::TApplication app(argc, argv);
    app.setWindowIcon(kw::Glyphs::WindowIcon());
    const auto translations = kw::Translations::ForProcess(QStringLiteral("kringelwert"));

    kw::ProcessWorkingDirectory workingDirectory;
    kw::SubmissionSettings submission;
    submission.address = kw::SubmissionSettings::Default(QProcessEnvironment::systemEnvironment());
    submission.version = QStringLiteral(KW_VERSION);
    kw::TForm1 form1(kw::Form1Services{[] { return kw::MeasureClock(); }, &kw::MonotonicMilliseconds, workingDirectory,
                                       kw::SendmailTransport::System(),
                                       kw::HistoryFile::DefaultFolder(QProcessEnvironment::systemEnvironment()),
                                       QStringLiteral("/"), submission, kw::SubmissionChoice::DefaultSettingsFile()});
    form1.Form2 = form1.MakeFreeView();
    form1.show();
    return app.exec();
}
