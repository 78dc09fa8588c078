/*
 * Carries out the commands on the stored history and adds new measurements to it. Show, Remove and
 * SendEntry begin with Load, while Compare calls it only when a side is a selection of entries.
 * Reports go to `out` and messages to `err`, so that output passed on to another program stays
 * free of notices. The history classes report failures by exceptions, which the methods here turn
 * into a message and an exit code, or into false in Record.
 */
#include "cli/HistoryCommand.h"
#include "platform/DateLocale.h"

#include "report/ReportWriter.h"
#include "cli/ExitCode.h"
#include "cli/CollectorSend.h"
#include "cli/Reporters.h"
#include "report/ResultMail.h"
#include "submission/SharedReport.h"
#include "history/Comparison.h"
#include "history/HistoryChart.h"
#include "history/HistoryError.h"
#include "history/HistoryFile.h"
#include "history/HistorySelection.h"
#include "history/HistoryTimeline.h"
#include "history/SessionEntry.h"
#include "platform/drawing/PaintedFile.h"
#include "platform/linux/MachineFiles.h"

#include <QFile>
#include <QJsonDocument>

namespace kw {
namespace {

// Every text goes through here so that the colleague's translation finds it.
struct Texts {
    // The macro sets the translation context to HistoryCommand, which lets the free functions in
    // this file use the same context as the class's methods.
    Q_DECLARE_TR_FUNCTIONS(HistoryCommand)
};

QString NoFolderText()
{
    return Texts::tr("Es gibt keinen Ordner für den Verlauf: weder XDG_DATA_HOME noch HOME ist gesetzt.");
}

// The history's entries, its notice told on `err`; nothing (with the reason told) when it cannot be read.
std::optional<HistoryContents> Load(const HistoryServices& services, TextOutput& err)
{
    // An empty folder name means that no history is kept. It is caught here, before a HistoryFile
    // is built on it.
    if (services.historyFolder.isEmpty()) {
        err << "kringelwert: " << NoFolderText() << '\n';
        return std::nullopt;
    }
    try {
        HistoryContents contents = HistoryFile(services.historyFolder).Load();
        // A notice does not stop the command: the entries that were loaded are still returned.
        if (!contents.notice.isEmpty())
            err << "kringelwert: " << contents.notice << '\n';
        return contents;
    } catch (const HistoryError& e) {
        err << "kringelwert: " << e.Message() << '\n';
        return std::nullopt;
    }
}

} // namespace

int HistoryCommand::Show(const HistoryShowOptions& options, const HistoryServices& services,
                         const ReportContext& context, TextOutput& out, TextOutput& err)
{
    // A chart that cannot be written is refused before the table, as the stability test's
    // diagram and the core map's are.
    if (!options.diagram.isEmpty()) {
        // Probe returns the reason for a failure, and an empty string means the path can be
        // written.
        if (const QString why = PaintedFile::Probe(options.diagram); !why.isEmpty()) {
            err << "kringelwert: "
                << Texts::tr("Das Diagramm „%1“ kann nicht geschrieben werden: %2").arg(options.diagram, why) << '\n';
            return ExitRuntimeError;
        }
    }
    const std::optional<HistoryContents> history = Load(services, err);
    if (!history)
        return ExitHistoryFailed;
    const QString path = HistoryFile(services.historyFolder).Path();
    const std::vector<TimelinePoint> points = HistoryTimeline::Of(history->entries);
    Reporters::History().Choose(options.format)->Write({*history, points, path}, context, out);
    // The chart comes after the table, so if writing it fails the table has already been printed
    // and only the exit code tells of the failure.
    if (!options.diagram.isEmpty()) {
        try {
            HistoryChart::Write(history->entries, options.diagram);
        } catch (const HistoryError& e) {
            err << "kringelwert: " << e.Message() << '\n';
            return ExitHistoryFailed;
        }
    }
    return ExitSuccess;
}

int HistoryCommand::Remove(const HistoryRemovalOptions& options, const HistoryServices& services, TextOutput& err)
{
    const std::optional<HistoryContents> history = Load(services, err);
    if (!history)
        return ExitHistoryFailed;
    const bool all = options.selection == QLatin1String("alle") || options.selection == QLatin1String("all");
    // Stays empty when everything is to go; Remove of the file is then told so by its second
    // argument and not by a list of numbers.
    std::vector<int> numbers;
    if (!all) {
        try {
            // The selection is resolved against the entries just loaded. One that cannot be
            // resolved is a usage error, and nothing has been changed by then.
            numbers = HistorySelection::Resolve(options.selection, history->entries);
        } catch (const SelectionError& e) {
            err << "kringelwert: " << e.Message() << '\n';
            return ExitUsage;
        }
    }
    const int count = all ? int(history->entries.size()) : int(numbers.size());
    // Checked before the question, so nobody is asked to confirm deleting nothing.
    if (count == 0) {
        err << Texts::tr("Der Verlauf ist leer; nichts gelöscht.") << '\n';
        return ExitSuccess;
    }
    const QString question = all ? Texts::tr("Den ganzen Verlauf (%n Einträge) löschen?", nullptr, count)
                                 : Texts::tr("%n Eintrag/Einträge des Verlaufs löschen?", nullptr, count);
    // With --ja no question is asked. Without it, a missing terminal is a usage error, whereas an
    // answer of no is a normal end with ExitSuccess; both leave the history as it was.
    if (!options.yes) {
        if (!services.confirm) {
            err << "kringelwert: " << Texts::tr("Ohne Terminal wird nur mit --ja gelöscht; es wurde nichts gelöscht.")
                << '\n';
            return ExitUsage;
        }
        if (!services.confirm(question)) {
            err << Texts::tr("Nichts gelöscht.") << '\n';
            return ExitSuccess;
        }
    }
    try {
        // The number reported is the one the file returns, not the count used in the question.
        const int removed = HistoryFile(services.historyFolder).Remove(numbers, all);
        err << Texts::tr("%n Eintrag/Einträge gelöscht.", nullptr, removed) << '\n';
    } catch (const HistoryError& e) {
        err << "kringelwert: " << e.Message() << '\n';
        return ExitHistoryFailed;
    }
    return ExitSuccess;
}

namespace {

// One side of --vergleich: a selection of the history, or a report file.
ComparisonSample Side(const QString& text, const HistoryServices& services, std::optional<HistoryContents>& history,
                      TextOutput& err)
{
    // A shared entry's link: the report the collector publishes beside its page.
    if (SharedReport::IsLink(text)) {
        // The default limits are kept, and only the certificates given on the command line are
        // added for this exchange.
        HttpLimits limits = SharedReport::DefaultLimits();
        limits.extraAuthorities = services.authorities;
        const SharedReportResult shared = SharedReport::LoadAndWait(limits, text);
        if (!shared.error.isEmpty())
            throw ComparisonError(shared.error);
        return ComparisonSample::FromReport(shared.report, text);
    }
    // The order of the tests decides what a text means: first a link, then a selection, and
    // whatever is left is taken as the path of a report file. A file whose name looks like a
    // selection is therefore not opened as a file.
    if (HistorySelection::LooksLikeSelection(text)) {
        // The caller holds the loaded history, so two selections read the file once and its notice
        // appears once. If loading fails, Load has already told the reason, and the exception ends
        // the comparison.
        if (!history) {
            history = Load(services, err);
            if (!history)
                throw HistoryError(Texts::tr("Ohne lesbaren Verlauf lässt sich %1 nicht vergleichen.").arg(text));
        }
        return ComparisonSample::FromEntries(history->entries, HistorySelection::Resolve(text, history->entries), text);
    }
    return ComparisonSample::FromReportFile(text);
}

} // namespace

int HistoryCommand::Compare(const ComparisonOptions& options, const HistoryServices& services,
                            const ReportContext& context, TextOutput& out, TextOutput& err)
{
    std::optional<HistoryContents> history;
    try {
        // Two separate statements fix the order: side a is read, and its errors are reported,
        // before side b. As function arguments they could be evaluated in either order.
        ComparisonSample a = Side(options.a, services, history, err);
        ComparisonSample b = Side(options.b, services, history, err);
        Reporters::Comparison().Choose(options.format)->Write(Comparison::Of(std::move(a), std::move(b)), context, out);
    } catch (const SelectionError& e) {
        // A selection that does not fit the history is a usage error; the handler below gives
        // other failures, such as an unreadable history or report, ExitHistoryFailed.
        err << "kringelwert: " << e.Message() << '\n';
        return ExitUsage;
    } catch (const Exception& e) {
        err << "kringelwert: " << e.Message() << '\n';
        return ExitHistoryFailed;
    }
    return ExitSuccess;
}

int HistoryCommand::SendEntry(const EntrySendOptions& options, const HistoryServices& services,
                              const QByteArray& expectedFingerprint, const QString& version, TextOutput& out,
                              TextOutput& err)
{
    const std::optional<HistoryContents> history = Load(services, err);
    if (!history)
        return ExitHistoryFailed;
    // Counts from 0, while the user's numbers count from 1; the messages below therefore print
    // index + 1.
    std::optional<std::size_t> index;
    if (options.entry == QLatin1String("beste") || options.entry == QLatin1String("best")) {
        for (std::size_t i = 0; i < history->entries.size(); ++i) {
            const HistoryEntry& e = history->entries[i];
            // Only entries that are exact and have a score compete. The strict comparison keeps
            // the earlier one on a tie: scores of 910, 940 and 940 choose index 1, shown as entry
            // 2.
            if (e.Exact() && e.BestScore() && (!index || *e.BestScore() > *history->entries[*index].BestScore()))
                index = i;
        }
        if (!index) {
            err << "kringelwert: " << Texts::tr("Der Verlauf hat keinen Eintrag mit nur exakten Bildern.") << '\n';
            return ExitUsage;
        }
    } else {
        bool ok = false;
        const int number = options.entry.toInt(&ok);
        // With 5 entries, 1 to 5 are accepted; 0, 6 and a text that is no number are refused. An
        // empty history refuses every number.
        if (!ok || number < 1 || number > int(history->entries.size())) {
            err << "kringelwert: "
                << Texts::tr("Den Eintrag %1 gibt es nicht; der Verlauf hat %n Einträge.", nullptr,
                             int(history->entries.size()))
                       .arg(options.entry)
                << '\n';
            return ExitUsage;
        }
        index = std::size_t(number - 1);
    }
    const HistoryEntry& entry = history->entries[*index];
    const SessionResult result = SessionEntry::SessionOf(entry, expectedFingerprint);
    // No record means the entry may not be sent, so this is settled before any way of sending is
    // looked at.
    const std::optional<QByteArray> record = ResultMail::Record(result);
    if (!record) {
        err << "kringelwert: "
            << Texts::tr("Nichts gesendet: Eintrag %1 hat ein falsches Bild oder keinen gültigen Lauf.").arg(*index + 1)
            << '\n';
        return ExitSendFailed;
    }
    if (!services.mail && !services.submission) {
        err << "kringelwert: " << Texts::tr("Nichts gesendet: kein Mailprogramm.") << '\n';
        return ExitSendFailed;
    }
    // The report names the version stored with the entry, and the running program's version only
    // where the entry has none.
    const QByteArray report = ReportWriter::Json(result, entry.conditions.version.value_or(version),
                                                 expectedFingerprint, SessionEntry::BuildOf(entry));
    err << Texts::tr("Eintrag %1 vom %2:").arg(*index + 1).arg(DateLocale::Short(entry.time.toLocalTime())) << '\n';
    // The collector goes first: when a submission is set, the mail transport is not used, even if
    // there is one.
    if (services.submission) {
        err << CollectorSend::Summary(ResultMail::Summary(result, {options.send.nick, options.send.sender}),
                                      options.send, *services.submission);
        const std::optional<SubmissionAnswer> answer =
            CollectorSend::Send(*record, report, options.send, *services.submission, err);
        // The JSON is written before the exit code is decided, so a script gets an object even on
        // failure; without an answer it holds just the status "error".
        if (options.format == OutputFormat::Json)
            out << QString::fromUtf8(
                QJsonDocument(answer ? answer->Json()
                                     : QJsonObject{{QStringLiteral("status"), QStringLiteral("error")}})
                    .toJson(QJsonDocument::Indented));
        if (!answer || !answer->Delivered())
            return ExitSendFailed;
        // The entry has been delivered by now. If keeping the answer fails, the exit code is
        // ExitHistoryFailed and not ExitSendFailed, which tells the caller that sending itself
        // worked.
        return CollectorSend::Keep(*answer, entry.time, services, err) ? ExitSuccess : ExitHistoryFailed;
    }
    err << ResultMail::Summary(result, {options.send.nick, options.send.sender});
    // The mail pointer is set here: the check above returned when both ways were missing, and the
    // submission branch has returned too.
    const QString failure = ResultMail::Send(*record, report, {options.send.nick, options.send.sender}, *services.mail);
    if (!failure.isEmpty()) {
        err << "kringelwert: " << failure << '\n';
        return ExitSendFailed;
    }
    err << Texts::tr("Gesendet.") << '\n';
    return ExitSuccess;
}

bool HistoryCommand::Record(const SessionResult& result, const BuildInfo& build, const QString& version,
                            const CommandServices& common, const HistoryServices& services, TextOutput& err,
                            QDateTime* recordedAt)
{
    // Having nothing to record is not a failure, so the caller gets true; `recordedAt` is left
    // untouched in that case.
    if (result.runs.empty() || services.historyFolder.isEmpty())
        return true;
    // Read once, so that the entry and the time handed back through `recordedAt` are the same
    // moment.
    const QDateTime now = services.wallClock ? services.wallClock() : QDateTime::currentDateTimeUtc();
    try {
        SessionEntry::Record(result, build, version, MachineFiles::KernelRelease(common.systemRoot),
                             services.historyFolder, now);
        // Set only after the entry was written, so a failed recording does not hand out the time
        // of an entry that does not exist.
        if (recordedAt)
            *recordedAt = now.toUTC();
    } catch (const HistoryError& e) {
        err << Texts::tr("Fehler: %1 Die Messung ist nicht im Verlauf.").arg(e.Message()) << '\n';
        return false;
    }
    return true;
}

QString HistoryCommand::AnswerHint()
{
    //: The answers to the question before deleting from the history: yes, and No as the default.
    return Texts::tr("[j/N]");
}

bool HistoryCommand::SaysYes(const QString& answer)
{
    static const QStringList yes{QStringLiteral("j"), QStringLiteral("ja"), QStringLiteral("y"), QStringLiteral("yes")};
    // Spaces and case are ignored, so " JA " is a yes. Everything not in the list counts as no,
    // including an empty answer, which fits the default shown in the hint.
    return yes.contains(answer.trimmed().toLower());
}

} // namespace kw
