#include "cli/HistoryJsonReporter.h"

#include "history/HistoryJsonLine.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kw {

// Written entry by entry: one document of 10,000 objects built first through QJsonArray
// costs several times the reading of the file, and a QJsonObject per entry still more than
// the reading. The output is the same JSON.
void HistoryJsonReporter::Write(const HistoryReport& report, const ReportContext&, TextOutput& out) const
{
    const HistoryContents& history = report.history;
    const std::vector<TimelinePoint>& points = report.points;
    const QString& path = report.path;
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

} // namespace kw
