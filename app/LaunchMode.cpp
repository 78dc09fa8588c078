#include "app/LaunchMode.h"

namespace kw {
namespace {

// The options QGuiApplication, QApplication and the X11 platform take, by their name
// without the dash.
const QStringList WithValue{
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("session"),
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
    QStringLiteral("display"),
    QStringLiteral("geometry"),
    QStringLiteral("name"),
    QStringLiteral("title"),
    QStringLiteral("visual"),
    QStringLiteral("ncols"),
    QStringLiteral("im"),
};
const QStringList WithoutValue{
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("cmap"),
    QStringLiteral("nograb"),  QStringLiteral("dograb"),      QStringLiteral("sync"),
};
// Those that also take their value after "=".
const QStringList WithAttachedValue{
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
    QStringLiteral("qmljsdebugger"),
};

} // namespace

int LaunchMode::QtOptionLength(const QStringList& arguments, qsizetype index)
{
    QString name = arguments.at(index);
    // Qt reads "--platform" as "-platform".
    if (name.startsWith(QLatin1String("--")))
        name.remove(0, 2);
    else if (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    else
        return 0;
    if (name.isEmpty())
        return 0;

    if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals > 0)
        return WithAttachedValue.contains(name.left(equals)) ? 1 : 0;
    if (WithoutValue.contains(name))
        return 1;
    if (WithValue.contains(name))
        return index + 1 < arguments.size() ? 2 : 0;
    return 0;
}

bool LaunchMode::DisplayMissing(const QStringList& arguments, const QProcessEnvironment& environment)
{
    // The platform Qt will use: the last -platform on the command line, else QT_QPA_PLATFORM.
    QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        const QString& name = arguments.at(i);
        if (name == QLatin1String("-platform") || name == QLatin1String("--platform"))
            platform = arguments.at(i + 1);
    }
    // "xcb:display=…" and "wayland-egl" name the same two window systems.
    const QString system = platform.section(QLatin1Char(':'), 0, 0);
    if (!system.isEmpty() && system != QLatin1String("xcb") && !system.startsWith(QLatin1String("wayland")))
        return false;
    if (platform.contains(QLatin1String("display=")))
        return false;
    return environment.value(QStringLiteral("DISPLAY")).isEmpty()
        && environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

QString LaunchMode::NoDisplayText()
{
    return tr("Kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt): ohne Bildschirm "
              "misst „kringelwert --runs 5“, das Fenster öffnet sich unter „xvfb-run -a kringelwert“.");
}

LaunchMode LaunchMode::Choose(const QStringList& arguments)
{
    LaunchMode mode;
    for (qsizetype i = 0; i < arguments.size();) {
        if (arguments.at(i) == QLatin1String("--")) {
            // From here on nothing is an option: all of it is the command line's.
            mode.window = false;
            mode.commandLine << arguments.mid(i);
            break;
        }
        if (const int length = QtOptionLength(arguments, i); length > 0) {
            i += length;
            continue;
        }
        mode.window = false;
        mode.commandLine << arguments.at(i);
        ++i;
    }
    if (mode.window)
        mode.commandLine.clear();
    return mode;
}

} // namespace kw
