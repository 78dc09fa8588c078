// Window or command line: Qt's standard options open the window, anything else runs the
// measurement without one. The decision as a table, and the real program started with
// Qt's options.
#include "TestMain.h"

#include "app/LaunchMode.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

namespace kw::test {

// Checks which launch mode a set of arguments leads to, first by calling LaunchMode in this
// process, then by starting the built programs as child processes. Each slot ending in _data fills
// a table, and Qt Test runs the slot of the same name once per row. The slots that start programs
// take their environment from BareEnvironment and use a fresh temporary folder as home. Where a
// window has to open, the kwwindowprobe plugin prints what it sees and quits the event loop, so
// the child ends by itself and the slot can search its output.
class LaunchModeTest : public QObject {
    Q_OBJECT

private slots:
    void choosesWindowOrCommandLine_data();
    void choosesWindowOrCommandLine();
    void realProgramOpensItsWindowWithQtOptions_data();
    void realProgramOpensItsWindowWithQtOptions();
    void realProgramDropsQtOptionsOnTheCommandLine();
    void findsNoDisplay_data();
    void findsNoDisplay();
    void realProgramSaysSoWithoutADisplay();
    void realProgramsFollowTheLocale_data();
    void realProgramsFollowTheLocale();
};

void LaunchModeTest::choosesWindowOrCommandLine_data()
{
    // Rows stream their values in the order of these columns, and the names and types must match
    // the QFETCH calls in the slot that reads them.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("window");
    QTest::addColumn<QStringList>("commandLine");
    const QStringList none;
    QTest::newRow("no arguments") << none << true << none;
    // A window row expects an empty commandLine even though options were given.
    QTest::newRow("-platform") << QStringList{"-platform", "offscreen"} << true << none;
    QTest::newRow("--platform") << QStringList{"--platform", "xcb"} << true << none;
    QTest::newRow("-style") << QStringList{"-style", "windows"} << true << none;
    QTest::newRow("-style=") << QStringList{"-style=fusion"} << true << none;
    QTest::newRow("-stylesheet=") << QStringList{"-stylesheet=look.qss"} << true << none;
    // Flags and options with a value are mixed on purpose-sensitive places: if -cmap wrongly took
    // a value it would swallow "-im", leave "ibus" as a plain word, and the row would turn into a
    // command line.
    QTest::newRow("X11 options") << QStringList{"-display", ":1",  "-geometry", "503x353+0+0", "-name",   "kw",
                                                "-title",   "T",   "-visual",   "TrueColor",   "-ncols",  "16",
                                                "-cmap",    "-im", "ibus",      "-nograb",     "-dograb", "-sync"}
                                 << true << none;
    // The same trap as above: -reverse takes no value, so "-session" after it must still be read
    // as an option with its own value "s1". The last entry carries its value after an equals sign.
    QTest::newRow("generic options") << QStringList{"-platformpluginpath",
                                                    "/p",
                                                    "-platformtheme",
                                                    "gtk3",
                                                    "-plugin",
                                                    "evdevmouse",
                                                    "-qwindowgeometry",
                                                    "100x100",
                                                    "-qwindowtitle",
                                                    "T",
                                                    "-qwindowicon",
                                                    "i.png",
                                                    "-reverse",
                                                    "-session",
                                                    "s1",
                                                    "-widgetcount",
                                                    "-qmljsdebugger=port:3768"}
                                     << true << none;
    // Here "--json" is the value of -qwindowtitle and so does not call for the command line,
    // unlike in the "mixed" row, where it stands alone.
    QTest::newRow("a value that looks like an option") << QStringList{"-qwindowtitle", "--json"} << true << none;
    // Anything else is the command line's, without the Qt options it cannot use.
    QTest::newRow("command line") << QStringList{"-n", "5"} << false << QStringList{"-n", "5"};
    // The option goes together with its value: "-platform" and "offscreen" are both dropped and
    // only "--json" is left.
    QTest::newRow("mixed") << QStringList{"-platform", "offscreen", "--json"} << false << QStringList{"--json"};
    // Without a value after it, -platform does not count as a Qt option, so it stays in the
    // command line and no window is chosen.
    QTest::newRow("option value missing") << QStringList{"-platform"} << false << QStringList{"-platform"};
    // Names must match in full; a prefix of -platform is not enough.
    QTest::newRow("unknown single dash") << QStringList{"-p"} << false << QStringList{"-p"};
    // The form with an equals sign is accepted for -style and -stylesheet above, but -platform
    // takes its value only as the next argument.
    QTest::newRow("-style= form only where Qt has it")
        << QStringList{"-platform=offscreen"} << false << QStringList{"-platform=offscreen"};
    QTest::newRow("bare dashes") << QStringList{"-"} << false << QStringList{"-"};
    // Everything from "--" on is kept as it stands, including "--" itself and a -style that would
    // be dropped before it.
    QTest::newRow("after --") << QStringList{"--", "-style", "x"} << false << QStringList{"--", "-style", "x"};
    QTest::newRow("plain word") << QStringList{"platform"} << false << QStringList{"platform"};
}

void LaunchModeTest::choosesWindowOrCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, window);
    QFETCH(QStringList, commandLine);
    const LaunchMode mode = LaunchMode::Choose(arguments);
    QCOMPARE(mode.window, window);
    QCOMPARE(mode.commandLine, commandLine);
}

namespace {

// The real program in an empty folder, with no display to fall back on.
QProcessEnvironment BareEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A platform set by the caller would decide the outcome in place of the arguments under test.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The program's own language, whatever the caller's locale.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    // Names no language but keeps UTF-8 as the encoding. The locale test removes it again to set
    // its own.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("HOME"), home);
    // A Wayland client without WAYLAND_DISPLAY still tries the socket wayland-0 in this folder, so
    // it must point somewhere without one.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    return env;
}

// Result of one run. The code means something only when finished is true, so callers check
// finished first.
struct Ended {
    bool finished = false;
    int code = -1;
    QString out, err;
};

// The real program started in `folder` with `environment`, until it ends.
Ended RunProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                 const QString& folder)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Ended ended;
    // The wait returns false when the program could not start or still runs after two minutes; a
    // crash ends the wait normally and is caught by the exit status.
    ended.finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    ended.code = process.exitCode();
    ended.out = QString::fromUtf8(process.readAllStandardOutput());
    ended.err = QString::fromUtf8(process.readAllStandardError());
    // If the wait timed out, the child is still running here; the destructor of QProcess kills it
    // on return.
    return ended;
}

} // namespace

void LaunchModeTest::realProgramOpensItsWindowWithQtOptions_data()
{
    QTest::addColumn<QStringList>("more");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("style");
    // The program's own look whatever the session's theme names, a style named on the
    // command line over it; the other options before it (-platform, -plugin) name none.
    QTest::newRow("the program's own style") << QStringList() << QStringList() << "fusion";
    // QT_STYLE_OVERRIDE is Qt's own variable for choosing a style; the program's choice must still
    // win over it.
    QTest::newRow("the program's own over the session's")
        << QStringList() << QStringList{"QT_STYLE_OVERRIDE=windows"} << "fusion";
    QTest::newRow("-style chosen") << QStringList{"-style", "windows"} << QStringList() << "windows";
    QTest::newRow("--style= chosen over the session's")
        << QStringList{"--style=windows"} << QStringList{"QT_STYLE_OVERRIDE=fusion"} << "windows";
}

// Only -platform makes a window possible here; the probe plugin, loaded by -plugin,
// reports it and ends the program.
void LaunchModeTest::realProgramOpensItsWindowWithQtOptions()
{
    QFETCH(QStringList, more);
    QFETCH(QStringList, environment);
    QFETCH(QString, style);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = BareEnvironment(home.path());
    // BareEnvironment leaves this variable alone, so the caller's value would otherwise reach the
    // rows that set none.
    env.remove(QStringLiteral("QT_STYLE_OVERRIDE"));
    // Splits at the first equals sign only: "QT_STYLE_OVERRIDE=windows" gives the name and
    // "windows", and a value with further equals signs would stay whole.
    for (const QString& setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KW_PROBE_PLUGIN_PATH));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(KW_PROGRAM),
                  QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-plugin"),
                              QStringLiteral("kwwindowprobe")}
                      + more);
    // Running into the limit usually means the probe never saw an exposed window, since it is the
    // probe that quits the event loop.
    QVERIFY2(program.waitForFinished(120000), "the program did not end");
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(out.contains(QStringLiteral("Fenster gezeigt: Kringelwert")), qPrintable(out + err));
    QVERIFY2(out.contains(QStringLiteral("Stil: ") + style), qPrintable(out));
    QVERIFY2(!err.contains(QStringLiteral("Option")), qPrintable(err));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// The "mixed" row with the real program: once -platform and its value are dropped, --version is
// left, so the version is printed and no window opens.
void LaunchModeTest::realProgramDropsQtOptionsOnTheCommandLine()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const Ended ended =
        RunProgram(QStringLiteral(KW_PROGRAM),
                   {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version")},
                   BareEnvironment(home.path()), home.path());
    QVERIFY2(ended.finished, "the program did not end");
    QCOMPARE(ended.code, 0);
    QVERIFY(ended.out.startsWith(QStringLiteral("kringelwert ")));
}

void LaunchModeTest::findsNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("missing");
    QTest::newRow("nothing set") << QStringList() << QStringList() << true;
    // A variable that is set but empty counts as no display.
    QTest::newRow("empty DISPLAY") << QStringList() << QStringList{"DISPLAY="} << true;
    QTest::newRow("X11") << QStringList() << QStringList{"DISPLAY=:0"} << false;
    QTest::newRow("Wayland") << QStringList() << QStringList{"WAYLAND_DISPLAY=wayland-0"} << false;
    // Choosing a platform that needs a display does not supply one: without DISPLAY, xcb is still
    // missing it.
    QTest::newRow("xcb chosen") << QStringList() << QStringList{"QT_QPA_PLATFORM=xcb"} << true;
    QTest::newRow("wayland chosen") << QStringList{"-platform", "wayland-egl"} << QStringList() << true;
    // The display named inside the platform argument is enough, with no variable set.
    QTest::newRow("xcb with its display") << QStringList{"-platform", "xcb:display=:1"} << QStringList() << false;
    QTest::newRow("offscreen by variable") << QStringList() << QStringList{"QT_QPA_PLATFORM=offscreen"} << false;
    QTest::newRow("offscreen by option") << QStringList{"-platform", "offscreen"} << QStringList() << false;
    // With the variable alone the answer would be false, as in the "offscreen by variable" row;
    // the option replaces it and xcb has no display.
    QTest::newRow("option over variable")
        << QStringList{"--platform", "xcb"} << QStringList{"QT_QPA_PLATFORM=offscreen"} << true;
    QTest::newRow("vnc") << QStringList{"-platform", "vnc"} << QStringList() << false;
}

void LaunchModeTest::findsNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, missing);
    // Starts empty, not from the system, so a display of the machine running the test cannot
    // change a row.
    QProcessEnvironment env;
    // "DISPLAY=" becomes the name DISPLAY with an empty value, so the variable is present but
    // empty.
    for (const QString& entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    QCOMPARE(LaunchMode::DisplayMissing(arguments, env), missing);
}

// Instead of Qt's abort (exit 134): one sentence saying what to do, and exit code 69.
void LaunchModeTest::realProgramSaysSoWithoutADisplay()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // No arguments choose the window, and the bare environment has no display for it.
    const Ended ended = RunProgram(QStringLiteral(KW_PROGRAM), {}, BareEnvironment(home.path()), home.path());
    QVERIFY2(ended.finished, "the program did not end");
    QCOMPARE(ended.code, 69);
    // Compares the whole of stderr, so an extra line, such as a warning from Qt, fails the test
    // too.
    QCOMPARE(ended.err, QStringLiteral("kringelwert: ") + LaunchMode::NoDisplayText() + QLatin1Char('\n'));
    QVERIFY(ended.err.contains(QStringLiteral("--runs")) && ended.err.contains(QStringLiteral("xvfb-run")));
}

void LaunchModeTest::realProgramsFollowTheLocale_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("english");
    QTest::newRow("unset") << QStringList() << false;
    QTest::newRow("German") << QStringList{"LANG=de_DE.UTF-8"} << false;
    // LC_ALL comes before LANG, and C names no language, so the result is German as with nothing
    // set.
    QTest::newRow("C") << QStringList{"LC_ALL=C", "LANG=en_US.UTF-8"} << false;
    QTest::newRow("English") << QStringList{"LANG=en_US.UTF-8"} << true;
    // LC_MESSAGES comes before LANG, which alone would give German. A language that is neither
    // German nor English gets English.
    QTest::newRow("French") << QStringList{"LC_MESSAGES=fr_FR.UTF-8", "LANG=de_DE.UTF-8"} << true;
    // LANGUAGE is a list in order of preference: French is not available, so German, next in the
    // list, is taken before the English fallback.
    QTest::newRow("German second in LANGUAGE") << QStringList{"LANGUAGE=fr:de", "LANG=fr_FR.UTF-8"} << false;
}

// The window, the command line and the collector, each started as a user starts it.
void LaunchModeTest::realProgramsFollowTheLocale()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, english);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = BareEnvironment(home.path());
    // BareEnvironment has set LANG; without removing it the "unset" row would run with C.UTF-8.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (const QString& entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KW_PROBE_PLUGIN_PATH));
    // A run that does not end yields a text that matches none of the expected ones, so the check
    // below fails and prints it.
    const auto run = [&](const QString& path, const QStringList& arguments) {
        const Ended ended = RunProgram(path, arguments, env, home.path());
        return ended.finished ? ended.out + ended.err : QStringLiteral("(did not end)");
    };
    const QString window = run(QStringLiteral(KW_PROGRAM),
                               {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-plugin"),
                                QStringLiteral("kwwindowprobe")});
    // The probe prints "Gruppe: " in either language; only the caption after it follows the
    // locale.
    QVERIFY2(window.contains(english ? QStringLiteral("Gruppe: Reference results")
                                     : QStringLiteral("Gruppe: Referenz-Ergebnisse")),
             qPrintable(window));
    // Runs without -platform and without a display, so the help has to come before anything that
    // needs a window. Output is stdout followed by stderr, and the usage line must be the very
    // first text.
    const QString help = run(QStringLiteral(KW_PROGRAM), {QStringLiteral("--help")});
    QVERIFY2(help.startsWith(english ? QStringLiteral("Usage: kringelwert") : QStringLiteral("Aufruf: kringelwert")),
             qPrintable(help));
    const QString collector = run(QStringLiteral(KW_SAMMLER), {QStringLiteral("--help")});
    QVERIFY2(collector.startsWith(english ? QStringLiteral("Usage: kringelwert-sammler")
                                          : QStringLiteral("Aufruf: kringelwert-sammler")),
             qPrintable(collector));
}

} // namespace kw::test

// The moc include after this is needed because a class with Q_OBJECT is defined in a source file,
// not in a header.
KW_TEST_MAIN(kw::test::LaunchModeTest)
#include "LaunchModeTest.moc"
