#include "cli/HistoryCommand.h"
#include "platform/DateLocale.h"

#include "report/ReportWriter.h"
#include "cli/ExitCode.h"
#include "cli/CollectorSend.h"
#include "cli/CsvField.h"
#include "history/HistoryJsonLine.h"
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
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QTimeZone>

namespace kw {
namespace {

// Every text goes through here so that the colleague's translation finds it.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(HistoryCommand)
};

QString Dash()
{
    return QStringLiteral("–");
}

QString Figure(const std::optional<double>& value)
{
    if (!value)
        return Dash();
    return *value == std::floor(*value) ? QLocale().toString(qint64(*value)) : QLocale().toString(*value, 'f', 1);
}

QString Change(const std::optional<double>& percent)
{
    if (!percent)
        return Dash();
    return (*percent > 0 ? QStringLiteral("+") : QString()) + QLocale().toString(*percent, 'f', 1)
        + QStringLiteral(" %");
}

QString SourceText(HistoryEntry::Source source)
{
    return source == HistoryEntry::Source::Window ? Texts::tr("Fenster") : Texts::tr("Befehl");
}

QString NoFolderText()
{
    return Texts::tr("Es gibt keinen Ordner für den Verlauf: weder XDG_DATA_HOME noch HOME ist gesetzt.");
}

// The history's entries, its notice told on `err`; nothing (with the reason told) when it cannot be read.
std::optional<HistoryContents> Load(const HistoryServices& services, TextOutput& err)
{
    if (services.historyFolder.isEmpty()) {
        err << "kringelwert: " << NoFolderText() << '\n';
        return std::nullopt;
    }
    try {
        HistoryContents contents = HistoryFile(services.historyFolder).Load();
        if (!contents.notice.isEmpty())
            err << "kringelwert: " << contents.notice << '\n';
        return contents;
    } catch (const HistoryError& e) {
        err << "kringelwert: " << e.Message() << '\n';
        return std::nullopt;
    }
}

QStringList ChangedKeys(const TimelinePoint& point)
{
    QStringList keys;
    for (const ConditionDifference& d : point.changes)
        keys << d.key;
    return keys;
}

void ShowTable(const HistoryContents& history, const std::vector<TimelinePoint>& points, const QString& path,
               TextOutput& out)
{
    out << Texts::tr("Verlauf %1: %n Eintrag/Einträge", nullptr, int(history.entries.size())).arg(path) << "\n\n";
    if (history.entries.empty())
        return;
    out << QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9\n")
               .arg(Texts::tr("Nr"), 5)
               .arg(Texts::tr("Zeit"), -20)
               .arg(Texts::tr("Quelle"), -7)
               .arg(Texts::tr("Läufe"), 5)
               .arg(Texts::tr("Median"), 8)
               .arg(Texts::tr("Bester"), 8)
               .arg(Texts::tr("Takt (MHz)"), 10)
               .arg(Texts::tr("zum vorigen"), 11)
               .arg(Texts::tr("zum ersten"), 10);
    // Qt's own zone data: toLocalTime() asks the C library, which looks at /etc/localtime
    // again for every entry.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (std::size_t i = 0; i < history.entries.size(); ++i) {
        const HistoryEntry& e = history.entries[i];
        const TimelinePoint& p = points[i];
        const auto best = e.BestScore();
        out << QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9%10\n")
                   .arg(p.number, 5)
                   .arg(DateLocale::Short(e.time.toTimeZone(zone)), -20)
                   .arg(SourceText(e.source), -7)
                   .arg(int(e.runs.size()), 5)
                   .arg(Figure(p.score), 8)
                   .arg(best ? QLocale().toString(*best) : Dash(), 8)
                   .arg(e.conditions.clockMHz ? QLocale().toString(*e.conditions.clockMHz) : Dash(), 10)
                   .arg(Change(p.changeFromPreviousPercent), 11)
                   .arg(Change(p.changeFromFirstPercent), 10)
                   .arg(e.Exact() ? QString() : Texts::tr("  falsches Bild"));
        // The first entry's whole machine state; after it, what changed.
        if (i == 0 && !ConditionDiff::Describe(e.conditions).isEmpty())
            out << "       " << Texts::tr("gemessen mit %1").arg(ConditionDiff::Describe(e.conditions)) << '\n';
        for (const ConditionDifference& d : p.changes)
            out << "       " << Texts::tr("geändert: %1 %2 → %3").arg(d.label, d.before, d.after) << '\n';
    }
}

// Written entry by entry: one document of 10,000 objects built first through QJsonArray
// costs several times the reading of the file, and a QJsonObject per entry still more than
// the reading. The output is the same JSON.
void ShowJson(const HistoryContents& history, const std::vector<TimelinePoint>& points, const QString& path,
              TextOutput& out)
{
    const QJsonObject head{
        {QStringLiteral("format"), HistoryFile::Format},
        {QStringLiteral("program"), QStringLiteral("kringelwert")},
        {QStringLiteral("file"), path},
        {QStringLiteral("unreadable_lines"), history.unreadableLines},
    };
    QByteArray text = QJsonDocument(head).toJson(QJsonDocument::Compact);
    text.chop(1); // the closing brace: the entries follow
    text += ",\"entries\":[";
    out << QString::fromUtf8(text);
    QByteArray line;
    for (std::size_t i = 0; i < history.entries.size(); ++i) {
        line = i == 0 ? "\n" : ",\n";
        HistoryJsonLine::Append(history.entries[i], points[i], line);
        out << QString::fromUtf8(line);
    }
    out << "\n]}\n";
}

void ShowCsv(const HistoryContents& history, const std::vector<TimelinePoint>& points, TextOutput& out)
{
    out << "number,time,source,runs,valid_runs,median_score,best_score,clock_mhz,exact,processor_model,governor,"
           "virtual_machine,build_type,compiler,version,kernel,change_from_previous_percent,"
           "change_from_first_percent,changed_conditions\n";
    const auto text = [](const std::optional<QString>& v) { return CsvField(v.value_or(QString())); };
    const auto number = [](const std::optional<double>& v) {
        return v ? QString::number(std::round(*v * 100.0) / 100.0) : QString();
    };
    for (std::size_t i = 0; i < history.entries.size(); ++i) {
        const HistoryEntry& e = history.entries[i];
        const TimelinePoint& p = points[i];
        const auto best = e.BestScore();
        const RunConditions& c = e.conditions;
        QStringList row{QString::number(p.number),
                        e.time.toString(Qt::ISODateWithMs),
                        HistoryEntry::SourceKey(e.source),
                        QString::number(e.runs.size()),
                        QString::number(e.ValidScores().size()),
                        number(p.score),
                        best ? QString::number(*best) : QString(),
                        c.clockMHz ? QString::number(*c.clockMHz) : QString(),
                        e.Exact() ? QStringLiteral("true") : QStringLiteral("false"),
                        text(c.processorModel),
                        text(c.governor),
                        c.virtualMachine ? (*c.virtualMachine ? QStringLiteral("true") : QStringLiteral("false"))
                                         : QString(),
                        text(c.buildType),
                        text(c.compiler),
                        text(c.version),
                        text(c.kernel),
                        number(p.changeFromPreviousPercent),
                        number(p.changeFromFirstPercent),
                        ChangedKeys(p).join(QLatin1Char(' '))};
        out << row.join(QLatin1Char(',')) << '\n';
    }
}

int Show(const CommandLine& options, const HistoryServices& services, TextOutput& out, TextOutput& err)
{
    // A chart that cannot be written is refused before the table, as the stability test's
    // diagram and the core map's are.
    if (!options.diagram.isEmpty()) {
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
    if (options.json)
        ShowJson(*history, points, path, out);
    else if (options.csv)
        ShowCsv(*history, points, out);
    else
        ShowTable(*history, points, path, out);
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

int Remove(const CommandLine& options, const HistoryServices& services, TextOutput& err)
{
    const std::optional<HistoryContents> history = Load(services, err);
    if (!history)
        return ExitHistoryFailed;
    const bool all = options.removeHistory == QLatin1String("alle") || options.removeHistory == QLatin1String("all");
    std::vector<int> numbers;
    if (!all) {
        try {
            numbers = HistorySelection::Resolve(options.removeHistory, history->entries);
        } catch (const SelectionError& e) {
            err << "kringelwert: " << e.Message() << '\n';
            return ExitUsage;
        }
    }
    const int count = all ? int(history->entries.size()) : int(numbers.size());
    if (count == 0) {
        err << Texts::tr("Der Verlauf ist leer; nichts gelöscht.") << '\n';
        return ExitSuccess;
    }
    const QString question = all ? Texts::tr("Den ganzen Verlauf (%n Einträge) löschen?", nullptr, count)
                                 : Texts::tr("%n Eintrag/Einträge des Verlaufs löschen?", nullptr, count);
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
        const int removed = HistoryFile(services.historyFolder).Remove(numbers, all);
        err << Texts::tr("%n Eintrag/Einträge gelöscht.", nullptr, removed) << '\n';
    } catch (const HistoryError& e) {
        err << "kringelwert: " << e.Message() << '\n';
        return ExitHistoryFailed;
    }
    return ExitSuccess;
}

// One side of --vergleich: a selection of the history, or a report file.
ComparisonSample Side(const QString& text, const HistoryServices& services, std::optional<HistoryContents>& history,
                      TextOutput& err)
{
    // A shared entry's link: the report the collector publishes beside its page.
    if (SharedReport::IsLink(text)) {
        HttpLimits limits = SharedReport::DefaultLimits();
        limits.extraAuthorities = services.authorities;
        const SharedReportResult shared = SharedReport::LoadAndWait(limits, text);
        if (!shared.error.isEmpty())
            throw ComparisonError(shared.error);
        return ComparisonSample::FromReport(shared.report, text);
    }
    if (HistorySelection::LooksLikeSelection(text)) {
        if (!history) {
            history = Load(services, err);
            if (!history)
                throw HistoryError(Texts::tr("Ohne lesbaren Verlauf lässt sich %1 nicht vergleichen.").arg(text));
        }
        return ComparisonSample::FromEntries(history->entries, HistorySelection::Resolve(text, history->entries), text);
    }
    return ComparisonSample::FromReportFile(text);
}

int Compare(const CommandLine& options, const HistoryServices& services, TextOutput& out, TextOutput& err)
{
    std::optional<HistoryContents> history;
    try {
        ComparisonSample a = Side(options.compareA, services, history, err);
        ComparisonSample b = Side(options.compareB, services, history, err);
        const Comparison comparison = Comparison::Of(std::move(a), std::move(b));
        if (options.json)
            out << QString::fromUtf8(comparison.Json());
        else
            out << comparison.Text();
    } catch (const SelectionError& e) {
        err << "kringelwert: " << e.Message() << '\n';
        return ExitUsage;
    } catch (const Exception& e) {
        err << "kringelwert: " << e.Message() << '\n';
        return ExitHistoryFailed;
    }
    return ExitSuccess;
}

int SendEntry(const CommandLine& options, const HistoryServices& services, const QByteArray& expectedFingerprint,
              const QString& version, TextOutput& out, TextOutput& err)
{
    const std::optional<HistoryContents> history = Load(services, err);
    if (!history)
        return ExitHistoryFailed;
    std::optional<std::size_t> index;
    if (options.sendEntry == QLatin1String("beste") || options.sendEntry == QLatin1String("best")) {
        for (std::size_t i = 0; i < history->entries.size(); ++i) {
            const HistoryEntry& e = history->entries[i];
            if (e.Exact() && e.BestScore() && (!index || *e.BestScore() > *history->entries[*index].BestScore()))
                index = i;
        }
        if (!index) {
            err << "kringelwert: " << Texts::tr("Der Verlauf hat keinen Eintrag mit nur exakten Bildern.") << '\n';
            return ExitUsage;
        }
    } else {
        bool ok = false;
        const int number = options.sendEntry.toInt(&ok);
        if (!ok || number < 1 || number > int(history->entries.size())) {
            err << "kringelwert: "
                << Texts::tr("Den Eintrag %1 gibt es nicht; der Verlauf hat %n Einträge.", nullptr,
                             int(history->entries.size()))
                       .arg(options.sendEntry)
                << '\n';
            return ExitUsage;
        }
        index = std::size_t(number - 1);
    }
    const HistoryEntry& entry = history->entries[*index];
    const SessionResult result = SessionEntry::SessionOf(entry, expectedFingerprint);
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
    const QByteArray report = ReportWriter::Json(result, entry.conditions.version.value_or(version),
                                                 expectedFingerprint, SessionEntry::BuildOf(entry));
    err << Texts::tr("Eintrag %1 vom %2:").arg(*index + 1).arg(DateLocale::Short(entry.time.toLocalTime())) << '\n';
    if (services.submission) {
        err << CollectorSend::Summary(ResultMail::Summary(result, {options.nick, options.sender}), options,
                                      *services.submission);
        const std::optional<SubmissionAnswer> answer =
            CollectorSend::Send(*record, report, options, *services.submission, err);
        if (options.json)
            out << QString::fromUtf8(
                QJsonDocument(answer ? answer->Json()
                                     : QJsonObject{{QStringLiteral("status"), QStringLiteral("error")}})
                    .toJson(QJsonDocument::Indented));
        if (!answer || !answer->Delivered())
            return ExitSendFailed;
        return CollectorSend::Keep(*answer, entry.time, services, err) ? ExitSuccess : ExitHistoryFailed;
    }
    err << ResultMail::Summary(result, {options.nick, options.sender});
    const QString failure = ResultMail::Send(*record, report, {options.nick, options.sender}, *services.mail);
    if (!failure.isEmpty()) {
        err << "kringelwert: " << failure << '\n';
        return ExitSendFailed;
    }
    err << Texts::tr("Gesendet.") << '\n';
    return ExitSuccess;
}

} // namespace

bool HistoryCommand::Record(const SessionResult& result, const BuildInfo& build, const QString& version,
                            const CommandServices& common, const HistoryServices& services, TextOutput& err,
                            QDateTime* recordedAt)
{
    if (result.runs.empty() || services.historyFolder.isEmpty())
        return true;
    const QDateTime now = services.wallClock ? services.wallClock() : QDateTime::currentDateTimeUtc();
    try {
        SessionEntry::Record(result, build, version, MachineFiles::KernelRelease(common.systemRoot),
                             services.historyFolder, now);
        if (recordedAt)
            *recordedAt = now.toUTC();
    } catch (const HistoryError& e) {
        err << Texts::tr("Fehler: %1 Die Messung ist nicht im Verlauf.").arg(e.Message()) << '\n';
        return false;
    }
    return true;
}

int HistoryCommand::Run(const CommandLine& options, const HistoryServices& services,
                        const QByteArray& expectedFingerprint, const QString& version, TextOutput& out, TextOutput& err)
{
    int code = ExitSuccess;
    if (options.showHistory)
        code = Show(options, services, out, err);
    else if (!options.removeHistory.isEmpty())
        code = Remove(options, services, err);
    else if (!options.compareA.isEmpty())
        code = Compare(options, services, out, err);
    else if (!options.sendEntry.isEmpty())
        code = SendEntry(options, services, expectedFingerprint, version, out, err);
    return code;
}

QString HistoryCommand::AnswerHint()
{
    //: The answers to the question before deleting from the history: yes, and No as the default.
    return Texts::tr("[j/N]");
}

bool HistoryCommand::SaysYes(const QString& answer)
{
    static const QStringList yes{QStringLiteral("j"), QStringLiteral("ja"), QStringLiteral("y"), QStringLiteral("yes")};
    return yes.contains(answer.trimmed().toLower());
}

} // namespace kw
