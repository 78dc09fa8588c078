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

class LaunchModeTest : public QObject {
    Q_OBJECT

private slots:
    void choosesWindowOrCommandLine_data();
    void choosesWindowOrCommandLine();
    void realProgramOpensItsWindowWithQtOptions_data();
    void realProgramOpensItsWindowWithQtOptions();
    void realProgramDropsQtOptionsOnTheCommandLine();
};

void LaunchModeTest::choosesWindowOrCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("window");
    QTest::addColumn<QStringList>("commandLine");
    const QStringList none;
    QTest::newRow("no arguments") << none << true << none;
    QTest::newRow("-platform") << QStringList{"-platform", "offscreen"} << true << none;
    QTest::newRow("--platform") << QStringList{"--platform", "xcb"} << true << none;
    QTest::newRow("-style") << QStringList{"-style", "windows"} << true << none;
    QTest::newRow("-style=") << QStringList{"-style=fusion"} << true << none;
    QTest::newRow("-stylesheet=") << QStringList{"-stylesheet=look.qss"} << true << none;
    QTest::newRow("X11 options") << QStringList{"-display", ":1",  "-geometry", "503x353+0+0", "-name",   "kw",
                                                "-title",   "T",   "-visual",   "TrueColor",   "-ncols",  "16",
                                                "-cmap",    "-im", "ibus",      "-nograb",     "-dograb", "-sync"}
                                 << true << none;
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
    QTest::newRow("a value that looks like an option") << QStringList{"-qwindowtitle", "--json"} << true << none;
    // Anything else is the command line's, without the Qt options it cannot use.
    QTest::newRow("command line") << QStringList{"-n", "5"} << false << QStringList{"-n", "5"};
    QTest::newRow("mixed") << QStringList{"-platform", "offscreen", "--json"} << false << QStringList{"--json"};
    QTest::newRow("option value missing") << QStringList{"-platform"} << false << QStringList{"-platform"};
    QTest::newRow("unknown single dash") << QStringList{"-p"} << false << QStringList{"-p"};
    QTest::newRow("-style= form only where Qt has it")
        << QStringList{"-platform=offscreen"} << false << QStringList{"-platform=offscreen"};
    QTest::newRow("bare dashes") << QStringList{"-"} << false << QStringList{"-"};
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
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    return env;
}

} // namespace

void LaunchModeTest::realProgramOpensItsWindowWithQtOptions_data()
{
    QTest::addColumn<QStringList>("more");
    QTest::addColumn<QString>("style");
    QTest::newRow("the program's own style") << QStringList() << "fusion";
    QTest::newRow("-style chosen") << QStringList{"-style", "windows"} << "windows";
}

// Only -platform makes a window possible here; the probe plugin, loaded by -plugin,
// reports it and ends the program.
void LaunchModeTest::realProgramOpensItsWindowWithQtOptions()
{
    QFETCH(QStringList, more);
    QFETCH(QString, style);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = BareEnvironment(home.path());
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KW_PROBE_PLUGIN_PATH));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(KW_PROGRAM),
                  QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-plugin"),
                              QStringLiteral("kwwindowprobe")}
                      + more);
    QVERIFY2(program.waitForFinished(120000), "the program did not end");
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(out.contains(QStringLiteral("Fenster gezeigt: Kringelwert")), qPrintable(out + err));
    QVERIFY2(out.contains(QStringLiteral("Stil: ") + style), qPrintable(out));
    QVERIFY2(!err.contains(QStringLiteral("Option")), qPrintable(err));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void LaunchModeTest::realProgramDropsQtOptionsOnTheCommandLine()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess program;
    program.setProcessEnvironment(BareEnvironment(home.path()));
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(KW_PROGRAM),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version")});
    QVERIFY2(program.waitForFinished(120000), "the program did not end");
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(QString::fromUtf8(program.readAllStandardOutput()).startsWith(QStringLiteral("kringelwert ")));
}

} // namespace kw::test

KW_TEST_MAIN(kw::test::LaunchModeTest)
#include "LaunchModeTest.moc"
