/*
 * Runs one command from the raw arguments to the exit code. Main sets up the Qt application, the
 * two output streams and the services of the real machine, then calls Run, which lets Dispatch do
 * the work and checks the output afterwards. Dispatch parses, settles the way of sending before
 * any measurement, and hands over to the command of the chosen mode. Timed runs stay here: their
 * result is reported, recorded in the history, sent and placed among the references, in that
 * order, while each failure is noted in a RunOutcome that yields the code at the end.
 */
#include "cli/HeadlessCommand.h"

#include "report/MailFailureText.h"
#include "report/ReportWriter.h"
#include "bench/RunTexts.h"
#include "cli/ExitCode.h"
#include "cli/HistoryCommand.h"
#include "cli/TerminalLine.h"
#include "platform/linux/TerminalSize.h"
#include "platform/linux/InterruptFlag.h"
#include "platform/linux/MachineFiles.h"
#include "cli/CoreMapCommand.h"
#include "cli/StabilityCommand.h"
#include "cli/Reporters.h"
#include "language/Translations.h"
#include "cli/CollectorSend.h"
#include "cli/CommandLine.h"
#include "report/ResultMail.h"
#include "history/HistoryFile.h"
#include "mail/SendmailTransport.h"
#include "platform/Exceptions.h"
#include "platform/SystemTime.h"
#include "platform/Version.h"
#include "references/ReferenceText.h"
#include "store/ResultFile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace kw {
namespace {

// --senden after the reports: false when nothing went out. Over HTTPS the collector's
// answer is kept in `answer`.
bool Send(const SessionResult& result, const QByteArray& report, const SendOptions& options, MailTransport* mail,
          const HistoryServices& history, std::optional<SubmissionAnswer>& answer, TextOutput& err)
{
    // No record means there is nothing fit to send. That returns false like a failed delivery, so
    // a script that asked for --senden does not read success.
    const std::optional<QByteArray> record = ResultMail::Record(result);
    if (!record) {
        err << HeadlessCommand::tr(
            "kringelwert: Nichts gesendet: ohne gültigen Lauf und mit einem falschen Bild geht keine Mail "
            "hinaus.\n");
        return false;
    }
    const MailSender sender{options.nick, options.sender};
    // A submission set by CollectorSend::Choose means HTTPS. Otherwise `mail` is dereferenced
    // below, so the caller must have made sure that it is not null.
    if (history.submission) {
        err << CollectorSend::Summary(ResultMail::Summary(result, sender), options, *history.submission);
        answer = CollectorSend::Send(*record, report, options, *history.submission, err);
        // An answer alone is not enough: one that reports no delivery is still kept in `answer`
        // for the caller, but counts as a failed send.
        return answer && answer->Delivered();
    }
    err << ResultMail::Summary(result, sender);
    const QString failure = ResultMail::Send(*record, report, sender, *mail);
    if (!failure.isEmpty()) {
        err << "kringelwert: " << failure << '\n';
        return false;
    }
    err << HeadlessCommand::tr("Gesendet.\n");
    return true;
}

// `n` fills %n in the text and picks the plural form; -1 means that the text has no count.
QString Translated(const char* text, int n = -1)
{
    return QCoreApplication::translate("HeadlessCommand", text, nullptr, n);
}

// --vergleichswerte: the best of result.bh and, after a measurement, its median, placed
// among the collector's figures. False when no figures could be had at all.
bool PlaceResults(const QString& references, const CommandServices& common, const HistoryServices& history,
                  const MachineState& machine, const std::optional<RunStatistics>& measured, TextOutput& out,
                  TextOutput& err)
{
    QList<ReferenceText::Result> results;
    try {
        if (const std::optional<StoredResult> stored = ResultFile(common.workingDirectory).LoadBestResult())
            results << ReferenceText::Result{Translated("Bestwert (result.bh)"), stored->score};
    } catch (const Exception& e) {
        // An unreadable result.bh costs only its own row: the measurement, if there is one, can
        // still be placed.
        err << "kringelwert: " << e.Message() << '\n';
    }
    // The median may lie between two scores, so it is rounded to a whole one: 1234.5 becomes 1235.
    if (measured)
        results << ReferenceText::Result{Translated("Diese Messung (Median, Läufe: %n)", int(measured->count)),
                                         std::int32_t(std::lround(measured->median))};

    ReferenceOutcome outcome;
    {
        ReferenceSettings settings;
        settings.cacheFolder = history.dataFolder;
        settings.extraAuthorities = history.authorities;
        ReferenceLoader loader(settings);
        // The loader answers by signal, so a local event loop makes the caller wait for it. The
        // connection stands before Load, and the outcome is copied out because loader and loop end
        // with this block.
        QEventLoop loop;
        QObject::connect(&loader, &ReferenceLoader::Finished, &loop, [&outcome, &loop](const ReferenceOutcome& o) {
            outcome = o;
            loop.quit();
        });
        loader.Load(references);
        loop.exec();
    }
    // A note may come together with usable figures, so both texts are said before the data decides
    // on success.
    for (const QString& trouble : {outcome.error, outcome.note})
        if (!trouble.isEmpty())
            err << "kringelwert: " << trouble << '\n';
    if (!outcome.data)
        return false;
    out << '\n' << ReferenceText::Describe(outcome, machine.processorModel.value_or(QString()), results) << '\n';
    return true;
}

} // namespace

QString HeadlessCommand::Version()
{
    return QStringLiteral(KW_VERSION);
}

int HeadlessCommand::Run(const QStringList& arguments, const HeadlessServices& services, int onlineProcessors,
                         TextOutput& out, TextOutput& err)
{
    // The output is asked for failure only after all has been written, and a code other than
    // success is kept, since it tells more than the failed output.
    const int code = Dispatch(arguments, services, onlineProcessors, out, err);
    // A report that did not reach its reader (a full disk, a closed pipe) is no success.
    if (code != ExitSuccess || !out.Failed())
        return code;
    err << HeadlessCommand::tr("kringelwert: Die Standardausgabe lässt sich nicht schreiben (Platte voll, Pipe "
                               "geschlossen?).\n");
    return ExitRuntimeError;
}

int HeadlessCommand::Dispatch(const QStringList& arguments, const HeadlessServices& services, int onlineProcessors,
                              TextOutput& out, TextOutput& err)
{
    CommandLine options;
    try {
        options = CommandLine::Parse(arguments, onlineProcessors);
    } catch (const UsageError& e) {
        err << "kringelwert: " << e.Message() << '\n'
            << CommandLine::UsageLine() << '\n'
            << HeadlessCommand::tr("„kringelwert --help“ zeigt alle Optionen und Rückgabewerte.\n");
        return ExitUsage;
    }
    // Answered before the way of sending is checked, so that help and version work without a mail
    // program. With both set, help wins.
    if (options.common.help) {
        out << CommandLine::HelpText();
        return ExitSuccess;
    }
    if (options.common.version) {
        out << "kringelwert " << Version() << '\n';
        return ExitSuccess;
    }
    // --senden: the way is chosen, and the mail program or the collector's address checked,
    // before anything is measured, so that an unusable one never costs a measurement.
    const SendOptions* send = options.Send();
    // A copy, since the services passed in are const and the choices below hold for this one
    // command only.
    HistoryServices chosen = services.history;
    if (const QString problem = CollectorSend::Choose(send, options.common.authorityFile, Version(), chosen);
        !problem.isEmpty()) {
        err << "kringelwert: " << problem << '\n';
        // Without --senden there is no send that could fail, so the problem counts as a usage
        // error.
        if (!send)
            return ExitUsage;
        err << HeadlessCommand::tr("kringelwert: Es wurde nichts gemessen und nichts gesendet.\n");
        return ExitSendFailed;
    }
    // Owns the transport named on the command line. It is declared out here because `mail` points
    // to it until the end of the command.
    std::unique_ptr<SendmailTransport> namedMail;
    MailTransport* mail = services.history.mail;
    if (send && !chosen.submission) {
        if (!send->mailProgram.isEmpty()) {
            namedMail = std::make_unique<SendmailTransport>(
                SendmailTransport::Choose(send->mailProgram, QProcessEnvironment(), QStringList()));
            mail = namedMail.get();
        }
        // Having no transport at all is reported like a missing program. Past this check `mail` is
        // not null whenever the result goes out by mail.
        const std::optional<MailFailure> unusable =
            mail ? mail->CheckReady() : MailFailure{MailFailure::Kind::NoProgram, QString(), 0, QString()};
        if (unusable) {
            err << "kringelwert: " << MailFailureText::CommandLine(0, unusable) << '\n'
                << "kringelwert: Es wurde nichts gemessen und nichts gesendet.\n";
            return ExitSendFailed;
        }
    }
    chosen.mail = mail;

    const BuildInfo build = BuildInfo::ThisProgram();
    // The commands on the history measure nothing: their reports name this program alone.
    const ReportContext program{MachineState(), build, Version()};
    if (const auto* show = std::get_if<HistoryShowOptions>(&options.mode))
        return HistoryCommand::Show(*show, chosen, program, out, err);
    if (const auto* removal = std::get_if<HistoryRemovalOptions>(&options.mode))
        return HistoryCommand::Remove(*removal, chosen, err);
    if (const auto* comparison = std::get_if<ComparisonOptions>(&options.mode))
        return HistoryCommand::Compare(*comparison, chosen, program, out, err);
    if (const auto* entry = std::get_if<EntrySendOptions>(&options.mode))
        return HistoryCommand::SendEntry(*entry, chosen, services.runs.workload.expectedFingerprint, Version(), out,
                                         err);

    // The four other modes have returned above, so exactly one of these three pointers is set. The
    // code after the try block relies on it: it is reached only with `timed`.
    const auto* stability = std::get_if<StabilityTestOptions>(&options.mode);
    const auto* coreMap = std::get_if<CoreMapOptions>(&options.mode);
    const auto* timed = std::get_if<TimedRunOptions>(&options.mode);
    SessionResult result;
    try {
        const MachineState machine = MachineState::Read(services.common.systemRoot);
        // What disturbs a measurement is said where one is taken: not for a journal read
        // back, nor for result.bh's best placed among the references.
        const bool measuring =
            stability ? stability->evaluate.isEmpty() : !timed || !timed->references || timed->measure;
        // For a core map both `stability` and `timed` are null, so `!timed` makes it count as
        // measuring.
        if (measuring) {
            for (const QString& key : machine.WarningKeys())
                err << machine.WarningText(key) << '\n';
            if (!build.Comparable())
                err << build.WarningText() << '\n';
        }
        if (coreMap)
            return CoreMapCommand::Run(*coreMap, services.common, services.stability, services.runs.workload,
                                       {machine, build, Version()}, out, err);
        if (stability)
            return StabilityCommand::Run(*stability, services.common, services.stability, {machine, build, Version()},
                                         out, err);
        // Nothing was measured, so only the best of result.bh is placed, and the steps after the
        // try block (report, history, sending) are skipped.
        if (!timed->measure)
            return PlaceResults(*timed->references, services.common, chosen, machine, std::nullopt, out, err)
                ? ExitSuccess
                : ExitNoReferences;
        result = HeadlessSession(services.common, services.runs).Run(*timed, machine);
    } catch (const UsageError& e) {
        // Some values can be judged only against the machine, so a usage error may still arise
        // here, as when the core map's unit choice gives more than one unit.
        err << "kringelwert: " << e.Message() << '\n';
        return ExitUsage;
    } catch (const Exception& e) {
        err << "kringelwert: " << e.Message() << '\n';
        return ExitRuntimeError;
    } catch (const std::exception& e) {
        err << "kringelwert: " << QString::fromLocal8Bit(e.what()) << '\n';
        return ExitRuntimeError;
    }

    const QByteArray& fingerprint = services.runs.workload.expectedFingerprint;
    // With --json over HTTPS the document waits for the collector's answer, which it carries.
    const bool answerInDocument = timed->format == OutputFormat::Json && send && chosen.submission;
    if (!answerInDocument)
        Reporters::Runs().Choose(timed->format, fingerprint)->Write(result, {result.machine, build, Version()}, out);
    const auto stats = result.Statistics();
    if (stats && stats->median < 0)
        err << RunTexts::NegativeScore() << '\n';
    // Failures from here on are collected instead of returned, so that a result.bh that cannot be
    // saved does not keep the result from the history or from being sent.
    RunOutcome outcome;
    if (!result.save.error.isEmpty()) {
        err << result.save.error << '\n';
        outcome.saveFailed = true;
    }
    if (!result.AllPicturesExact()) {
        for (const RunRecord& run : result.runs)
            if (!run.valid)
                err << HeadlessCommand::tr(
                           "Fehler: Lauf %1 hat ein falsches Bild berechnet; er zählt nicht und wird nie "
                           "gespeichert.\n")
                           .arg(run.index);
        // The simultaneous drawings are judged apart from the single runs: either kind alone can
        // make the pictures inexact, and each gets its own message.
        if (result.allCore && !result.allCore->Valid())
            err << HeadlessCommand::tr("Fehler: %1 der %2 gleichzeitigen Zeichnungen ergaben ein falsches Bild; "
                                       "der Mehrkernwert ist ungültig.\n")
                       .arg(result.allCore->wrongPictures)
                       .arg(result.allCore->threads);
        outcome.wrongPicture = true;
    }
    // Kept before sending, so that a mail that fails can be sent again later.
    QDateTime recordedAt;
    // With noHistory, Record is not called and nothing counts as failed. Otherwise it gets
    // `recordedAt` to fill, by which Keep below can find the entry again.
    outcome.historyFailed = !timed->noHistory
        && !HistoryCommand::Record(result, build, Version(), services.common, chosen, err, &recordedAt);
    std::optional<SubmissionAnswer> answer;
    // Built once, so that what is sent and what --json prints over HTTPS come from the same bytes.
    const QByteArray report = ReportWriter::Json(result, Version(), fingerprint, build);
    outcome.sendFailed = send && !Send(result, report, *send, mail, chosen, answer, err);
    // An answer is kept even when it reports no delivery. A failure to keep it counts against the
    // history, not against the sending.
    if (answer && !CollectorSend::Keep(*answer, recordedAt, chosen, err))
        outcome.historyFailed = true;
    if (answerInDocument) {
        // The finished report is read back and extended by the answer. If none came, the
        // submission says "error", so the key is there either way.
        QJsonObject document = QJsonDocument::fromJson(report).object();
        document.insert(QStringLiteral("submission"), answer ? answer->Json() : QJsonObject{{"status", "error"}});
        out << QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
    }
    outcome.noReferences = timed->references
        && !PlaceResults(*timed->references, services.common, chosen, result.machine, stats, out, err);
    return ExitCodeFor(outcome);
}

int HeadlessCommand::Main(int argc, char** argv)
{
    // Only the diagram paints text, which needs a QGuiApplication; the offscreen
    // platform serves it without a display.
    bool diagram = false;
    // The raw arguments are searched because the kind of application must be settled before Qt can
    // parse anything. The prefix also catches the form --diagramm=FILE.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--diagramm"))
            diagram = true;
    std::unique_ptr<QCoreApplication> application;
    if (diagram) {
        // Set before the application is built, since Qt chooses its platform in the constructor.
        // It replaces a value from the environment.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Starting the platform complains about a missing runtime folder, which a command
        // run from cron or over ssh often lacks and the diagram never needs.
        static QtMessageHandler previous = nullptr;
        // A message handler is a plain function pointer and its lambda can capture nothing, hence
        // the static variable. Other messages pass through to the previous handler, which is put
        // back once the application stands.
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
    // Bound to a name so that it lives until Main returns, after the last text has been
    // translated.
    const auto translations = Translations::ForProcess(QStringLiteral("kringelwert"));

    QFile outFile;
    QFile errFile;
    // Unbuffered, so that these files hold no text back. Both are declared before `out` and `err`,
    // which point to them, and are therefore destroyed after them.
    outFile.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    errFile.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    TextOutput out(&outFile);
    TextOutput err(&errFile);

    // This machine, once: what all commands share, then each command's own.
    ProcessWorkingDirectory workingDirectory;
    // The services hold a reference to `workingDirectory`, which must outlive them.
    HeadlessServices services{CommandServices{workingDirectory, QStringLiteral("/"), &MonotonicMilliseconds}};
    const bool terminal = ::isatty(STDERR_FILENO);
    // Left empty when the error output goes to a file or pipe, so that a log holds messages
    // without progress lines.
    if (terminal)
        services.common.progress = [&err](const QString& text) { err << text << '\n'; };

    services.runs.measureClock = [] { return MeasureClock(); };

    services.stability.catchInterrupts = &InterruptFlag::Install;
    services.stability.runner.interrupted = &InterruptFlag::Raised;
    if (terminal)
        services.stability.statusLine = [&err](const QString& text) {
            // Asked anew for each line, so that a resized window is followed.
            const int columns = TerminalSize::Columns(STDERR_FILENO).value_or(TerminalLine::DefaultColumns);
            // Back to the start of the line and clear it, so that a shorter text leaves no rest of
            // a longer one. The text is fitted because a wrapped line would be cleared only in its
            // last row.
            err << "\r\x1b[K" << TerminalLine::Fit(text, columns);
        };

    services.history.mail = &SendmailTransport::System();
    services.history.collectorAddress = SubmissionSettings::Default(QProcessEnvironment::systemEnvironment());
    services.history.historyFolder = HistoryFile::DefaultFolder(QProcessEnvironment::systemEnvironment());
    services.history.dataFolder = ReferenceSettings::DefaultCacheFolder();
    // Needs a terminal on both sides, one to show the question and one to type the answer;
    // otherwise `confirm` stays empty.
    if (::isatty(STDIN_FILENO) && terminal)
        services.history.confirm = [&err](const QString& question) {
            err << question << ' ' << HistoryCommand::AnswerHint() << ' ';
            QTextStream in(stdin);
            return HistoryCommand::SaysYes(in.readLine());
        };
    // An unreadable count stands for one processor, and the max below keeps "--threads all" from
    // meaning fewer than one.
    const int online = MachineFiles::OnlineProcessors(services.common.systemRoot).value_or(1);
    return Run(QCoreApplication::arguments(), services, std::max(online, 1), out, err);
}

} // namespace kw
