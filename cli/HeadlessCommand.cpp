#include "cli/HeadlessCommand.h"

#include "bench/RunTexts.h"
#include "cli/ExitCode.h"
#include "cli/InterruptFlag.h"
#include "cli/StabilityCommand.h"
#include "cli/Reports.h"
#include "cli/ResultMail.h"
#include "mail/SendmailTransport.h"
#include "platform/Exceptions.h"
#include "platform/SystemTime.h"
#include "platform/Version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFile>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace kw {
namespace {

// --senden after the reports: false when nothing went out.
bool Send(const SessionResult& result, const QByteArray& report, const CommandLine& options,
          const HeadlessServices& services, QTextStream& err)
{
    const std::optional<QByteArray> record = ResultMail::Record(result);
    if (!record) {
        err << "kringelwert: Nichts gesendet: ohne gültigen Lauf und mit einem falschen Bild geht keine Mail "
               "hinaus.\n";
        return false;
    }
    if (!services.mail) {
        err << "kringelwert: Nichts gesendet: kein Mailprogramm.\n";
        return false;
    }
    err << ResultMail::Summary(result, options);
    err.flush();
    const QString failure = ResultMail::Send(*record, report, options, *services.mail);
    if (!failure.isEmpty()) {
        err << "kringelwert: " << failure << '\n';
        return false;
    }
    err << "Gesendet.\n";
    return true;
}

} // namespace

QString HeadlessCommand::Version()
{
    return QStringLiteral(KW_VERSION);
}

int HeadlessCommand::Run(const QStringList& arguments, const HeadlessServices& services, int onlineProcessors,
                         QTextStream& out, QTextStream& err)
{
    CommandLine options;
    try {
        options = CommandLine::Parse(arguments, onlineProcessors);
    } catch (const UsageError& e) {
        err << "kringelwert: " << e.Message() << '\n'
            << CommandLine::UsageLine() << '\n'
            << "„kringelwert --help“ zeigt alle Optionen und Rückgabewerte.\n";
        err.flush();
        return ExitUsage;
    }
    if (options.help) {
        out << CommandLine::HelpText();
        return ExitSuccess;
    }
    if (options.version) {
        out << "kringelwert " << Version() << '\n';
        return ExitSuccess;
    }

    const BuildInfo build = BuildInfo::ThisProgram();
    SessionResult result;
    try {
        const MachineState machine = MachineState::Read(services.systemRoot);
        for (const QString& key : machine.WarningKeys())
            err << machine.WarningText(key) << '\n';
        if (!build.Comparable())
            err << build.WarningText() << '\n';
        err.flush();
        if (options.stabilityMs)
            return StabilityCommand::Run(options, services, machine, build, Version(), out, err);
        result = HeadlessSession(services).Run(options, machine);
    } catch (const Exception& e) {
        err << "kringelwert: " << e.Message() << '\n';
        return ExitRuntimeError;
    } catch (const std::exception& e) {
        err << "kringelwert: " << QString::fromLocal8Bit(e.what()) << '\n';
        return ExitRuntimeError;
    }

    const QByteArray report = Reports::Json(result, Version(), services.workload.expectedFingerprint, build);
    if (options.json)
        out << QString::fromUtf8(report);
    else
        out << Reports::Text(result, Version(), build);
    out.flush();

    const auto stats = result.Statistics();
    if (stats && stats->median < 0)
        err << RunTexts::NegativeScore() << '\n';
    RunOutcome outcome;
    if (!result.save.error.isEmpty()) {
        err << result.save.error << '\n';
        outcome.saveFailed = true;
    }
    if (!result.AllPicturesExact()) {
        for (const RunRecord& run : result.runs)
            if (!run.valid)
                err << QStringLiteral("Fehler: Lauf %1 hat ein falsches Bild berechnet; er zählt nicht und wird nie "
                                      "gespeichert.\n")
                           .arg(run.index);
        if (result.allCore && !result.allCore->Valid())
            err << QStringLiteral("Fehler: %1 der %2 gleichzeitigen Zeichnungen ergaben ein falsches Bild; "
                                  "der Mehrkernwert ist ungültig.\n")
                       .arg(result.allCore->wrongPictures)
                       .arg(result.allCore->threads);
        outcome.wrongPicture = true;
    }
    outcome.sendFailed = options.send && !Send(result, report, options, services, err);
    err.flush();
    return ExitCodeFor(outcome);
}

int HeadlessCommand::Main(int argc, char** argv)
{
    // Only the diagram paints text, which needs a QGuiApplication; the offscreen
    // platform serves it without a display.
    bool diagram = false;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--diagramm"))
            diagram = true;
    std::unique_ptr<QCoreApplication> application;
    if (diagram) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Starting the platform complains about a missing runtime folder, which a command
        // run from cron or over ssh often lacks and the diagram never needs.
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.startsWith(QStringLiteral("QStandardPaths:")))
                previous(type, context, text);
        });
        application = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(previous);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("kringelwert"));
    QCoreApplication::setApplicationVersion(Version());

    QFile outFile;
    QFile errFile;
    outFile.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    errFile.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    QTextStream out(&outFile);
    QTextStream err(&errFile);

    ProcessWorkingDirectory workingDirectory;
    HeadlessServices services{[] { return MeasureClock(); }, &MonotonicMilliseconds, workingDirectory,
                              QStringLiteral("/"),           Workload::Benchmark(),  {}};
    if (::isatty(STDERR_FILENO)) {
        services.progress = [&err](const QString& text) {
            err << text << '\n';
            err.flush();
        };
        services.statusLine = [&err](const QString& text) {
            err << "\r\x1b[K" << text;
            err.flush();
        };
    }
    services.mail = &SendmailTransport::System();
    services.catchInterrupts = &InterruptFlag::Install;
    services.interrupted = &InterruptFlag::Raised;
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return Run(QCoreApplication::arguments(), services, online > 0 ? int(online) : 1, out, err);
}

} // namespace kw
