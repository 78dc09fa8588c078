/*
 * Turns a selection text into entry numbers, ascending and counted from 1. Resolve first tries the
 * text as a plain number or range, and only when that does not match splits it at commas into
 * keyword terms. The terms are all read before any entry is looked at; dates then filter the
 * entries by their time, and a count trims the filtered list from one end. Whatever cannot be read
 * or names nothing ends in a SelectionError, so a returned list is never empty.
 */
#include "history/HistorySelection.h"

#include <QDateTime>
#include <QRegularExpression>

#include <optional>

namespace kw {
namespace {

// At most nine digits per number keep toInt in Resolve within the range of int. A ten-digit number
// does not match, falls through to the keyword terms and is refused there for lack of a colon.
const QRegularExpression& NumberPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,9})(?:-([0-9]{1,9}))?$"));
    return pattern;
}

QString Quoted(const QString& text)
{
    return QStringLiteral("„%1“").arg(text);
}

// A date without a time stands for the start of that day in local time, so "vor:2026-12-01" leaves
// out the whole of that day. Text that is no ISO date gives nullopt.
std::optional<QDateTime> Date(const QString& text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (!day.isValid())
            return std::nullopt;
        time = day.startOfDay();
    }
    return time;
}

// The words of a selection in either language: the German ones are the program's own, the
// English ones what the English help shows.
QString GermanKey(const QString& key)
{
    // Both languages end in the same word, so "last:5,letzte:3" counts as the same term given
    // twice.
    static const std::pair<QLatin1String, QLatin1String> english[] = {{QLatin1String("last"), QLatin1String("letzte")},
                                                                      {QLatin1String("first"), QLatin1String("erste")},
                                                                      {QLatin1String("before"), QLatin1String("vor")},
                                                                      {QLatin1String("from"), QLatin1String("ab")}};
    for (const auto& [word, german] : english)
        if (key == word)
            return german;
    // An unknown word passes through unchanged; Resolve has no branch for it and refuses it.
    return key;
}

} // namespace

bool HistorySelection::LooksLikeSelection(const QString& text)
{
    // Only the beginning is checked: "letzte:x" counts as a selection and then fails in Resolve
    // with a message, instead of being looked for as a file.
    static const QRegularExpression term(QStringLiteral("^(letzte|erste|vor|ab|last|first|before|from):"));
    return NumberPattern().match(text).hasMatch() || term.match(text).hasMatch();
}

std::vector<int> HistorySelection::Resolve(const QString& text, const std::vector<HistoryEntry>& entries)
{
    const int size = int(entries.size());
    std::vector<int> numbers;
    const QRegularExpressionMatch number = NumberPattern().match(text);
    if (number.hasMatch()) {
        const int first = number.captured(1).toInt();
        // A single number is a range of one: "7" gives first = last = 7.
        const int last = number.capturedLength(2) ? number.captured(2).toInt() : first;
        if (first < 1 || last < first)
            throw SelectionError(
                tr("%1 ist kein Bereich von Einträgen: erwartet wird z. B. „3“ oder „3-9“.").arg(Quoted(text)));
        // Checking the upper end is enough, as first is not above it: with 12 entries, "3-15"
        // fails and the message names 15.
        if (last > size)
            throw SelectionError(
                size == 0 ? tr("Der Verlauf ist leer; es gibt keinen Eintrag %1.").arg(last)
                          : tr("Den Eintrag %1 gibt es nicht; der Verlauf hat %n Einträge.", nullptr, size).arg(last));
        for (int i = first; i <= last; ++i)
            numbers.push_back(i);
        return numbers;
    }

    std::optional<int> lastCount;
    std::optional<int> firstCount;
    std::optional<QDateTime> before;
    std::optional<QDateTime> from;
    const QString malformed =
        tr("%1 ist keine Auswahl aus dem Verlauf: erwartet werden Nummern („7“, „3-9“) oder Begriffe wie "
           "„letzte:5“, „erste:5“, „vor:2026-12-01“, „ab:2026-12-01T18:00“, mit Komma verbunden.")
            .arg(Quoted(text));
    for (const QString& term : text.split(QLatin1Char(','))) {
        const qsizetype colon = term.indexOf(QLatin1Char(':'));
        if (colon < 0)
            throw SelectionError(malformed);
        const QString key = GermanKey(term.left(colon));
        const QString value = term.mid(colon + 1);
        if (key == QLatin1String("letzte") || key == QLatin1String("erste")) {
            bool ok = false;
            const int count = value.toInt(&ok);
            std::optional<int>& slot = key == QLatin1String("letzte") ? lastCount : firstCount;
            // A slot already filled means the same count was given twice.
            if (!ok || count < 1 || slot)
                throw SelectionError(malformed);
            slot = count;
        } else if (key == QLatin1String("vor") || key == QLatin1String("ab")) {
            std::optional<QDateTime>& slot = key == QLatin1String("vor") ? before : from;
            slot = Date(value);
            if (!slot)
                throw SelectionError(malformed);
        } else {
            throw SelectionError(malformed);
        }
    }
    if (lastCount && firstCount)
        throw SelectionError(malformed);

    for (int i = 0; i < size; ++i) {
        const QDateTime& time = entries[std::size_t(i)].time;
        // The span is half open: an entry at exactly the "ab" time is in, one at exactly the "vor"
        // time is out.
        if ((before && time >= *before) || (from && time < *from))
            continue;
        numbers.push_back(i + 1);
    }
    // The count applies to what the dates left over: from 2, 4, 5, 8, "letzte:2" keeps 5 and 8.
    // The size check keeps the iterator arithmetic inside the vector.
    if (lastCount && int(numbers.size()) > *lastCount)
        numbers.erase(numbers.begin(), numbers.end() - *lastCount);
    if (firstCount && int(numbers.size()) > *firstCount)
        numbers.resize(std::size_t(*firstCount));
    if (numbers.empty())
        throw SelectionError(tr("Die Auswahl %1 trifft keinen Eintrag des Verlaufs.").arg(Quoted(text)));
    return numbers;
}

} // namespace kw
