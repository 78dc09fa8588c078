/*
 * Turns the sentence that explains a rejection into a code with its values, and back into a
 * sentence in the language wanted. Kinds serves both directions: FromText uses each wording as a
 * pattern to read values out, and Text and TextIn fill the same wording again. Stored and
 * FromStored carry code and values through the database as JSON. A sentence that fits no kind
 * travels whole, as the single value of the code "text".
 */
#include "collector/RejectionReason.h"

#include "language/Translations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <functional>

namespace kw {
namespace {

struct Kind {
    // Kept in database rows: after a rename, rows with the old code would be shown as their bare
    // JSON.
    const char* code;
    const char* source; // the German text, as the check writes it
};

// The German sources are the texts Submission, MessageGuard and the result file's reader
// give; a new reason is a row here with its source marked for translation.
const Kind Kinds[] = {
    {"oversized",
     QT_TRANSLATE_NOOP("RejectionReason",
                       "Nachricht zu groß: %1 Bytes, erlaubt sind %2; gespeichert "
                       "sind die ersten %2 Bytes.")},
    {"no-sender", QT_TRANSLATE_NOOP("RejectionReason", "Kein Absender mit Adresse (From) in der Nachricht.")},
    {"no-attachment", QT_TRANSLATE_NOOP("RejectionReason", "Kein Anhang „%1“ in der Nachricht.")},
    {"not-an-integer", QT_TRANSLATE_NOOP("RejectionReason", "'%1' ist kein gültiger Integerwert")},
    {"empty-record", QT_TRANSLATE_NOOP("RejectionReason", "Die Ergebnis-Datei im Anhang ist leer.")},
    {"negative-score", QT_TRANSLATE_NOOP("RejectionReason", "Unplausibler Wert: %1 Kw liegt unter 0.")},
    {"clock-rate", QT_TRANSLATE_NOOP("RejectionReason", "Unplausibler Wert: Taktrate %1 MHz.")},
    {"group-depth",
     QT_TRANSLATE_NOOP("RejectionReason", "Eine Adresszeile ist %1 Gruppen tief verschachtelt, erlaubt sind %2.")},
    {"nested-parts",
     QT_TRANSLATE_NOOP("RejectionReason", "Die Nachricht hat %1 verschachtelte Teile, erlaubt sind %2.")},
    {"part-delimiters",
     QT_TRANSLATE_NOOP("RejectionReason", "Die Nachricht hat %1 Trennzeilen von Teilen, erlaubt sind %2.")},
    {"not-mail", QT_TRANSLATE_NOOP("RejectionReason", "Die Nachricht ist keine lesbare Mail.")},
};

// Has to stay out of Kinds: KindOf finding nothing is what makes Text and TextIn show the first
// value as it is.
const QString TextCode = QStringLiteral("text");

// A text made from `pattern` ("… %1 … %2 … %2") read back into its values, or nothing.
std::optional<QStringList> Match(const QString& pattern, const QString& text)
{
    // Anchored at both ends, so a sentence that merely contains the pattern does not match. "a %1
    // b %2 c %2" becomes "^a (.*) b (.*) c \2$", with the literal parts escaped.
    QString expression = QStringLiteral("^");
    QList<int> order; // the value of each capture group
    static const QRegularExpression marker(QStringLiteral("%([1-9])"));
    qsizetype at = 0;
    for (const QRegularExpressionMatch& m : marker.globalMatch(pattern)) {
        expression += QRegularExpression::escape(pattern.mid(at, m.capturedStart() - at));
        const int n = m.captured(1).toInt();
        const qsizetype group = order.indexOf(n);
        if (group >= 0) {
            // A marker's second place must hold the same value as its first, hence a back
            // reference and no new group.
            expression += QStringLiteral("\\%1").arg(group + 1);
        } else {
            order << n;
            expression += QStringLiteral("(.*)");
        }
        at = m.capturedEnd();
    }
    expression += QRegularExpression::escape(pattern.mid(at)) + QStringLiteral("$");
    const QRegularExpressionMatch found =
        QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption).match(text);
    if (!found.hasMatch())
        return std::nullopt;
    QStringList values(order.size());
    // Groups count by first appearance, values by marker: a translation naming %2 before %1 gives
    // the order 2, 1, and group 1 lands in values[1]. The bound skips a marker above the number of
    // groups, as in a pattern with %2 alone.
    for (qsizetype g = 0; g < order.size(); ++g)
        if (order[g] - 1 < values.size())
            values[order[g] - 1] = found.captured(int(g) + 1);
    return values;
}

QString Filled(QString text, const QStringList& values)
{
    // The literal is a percent sign followed by arg's own %1, so i = 1 yields "%2"; replace then
    // fills every place where it stands.
    for (qsizetype i = 0; i < values.size(); ++i)
        text.replace(QStringLiteral("%%1").arg(i + 1), values[i]);
    return text;
}

const Kind* KindOf(const QString& code)
{
    for (const Kind& kind : Kinds)
        if (code == QLatin1String(kind.code))
            return &kind;
    return nullptr;
}

} // namespace

RejectionReason RejectionReason::FromText(const QString& text)
{
    // The first kind that fits wins, German tried before English. "Unplausibler Wert: -5 Kw liegt
    // unter 0." gives the code "negative-score" with the value "-5".
    for (const Kind& kind : Kinds)
        for (const Language language : {Language::German, Language::English})
            if (const std::optional<QStringList> values =
                    Match(Translations::Text(language, "RejectionReason", kind.source), text))
                return {QString::fromLatin1(kind.code), *values};
    return {TextCode, {text}};
}

QString RejectionReason::Stored() const
{
    // Values are written as strings, as in ["negative-score","-5"], so they come back just as they
    // stood in the sentence.
    QJsonArray array{code};
    for (const QString& value : values)
        array.append(value);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

RejectionReason RejectionReason::FromStored(const QString& stored)
{
    const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8());
    const QJsonArray array = document.array();
    // A row that holds a plain sentence does not parse as a JSON array and is recognised by its
    // wording instead.
    if (!document.isArray() || array.isEmpty() || !array.first().isString())
        return FromText(stored);
    RejectionReason reason{array.first().toString(), {}};
    for (qsizetype i = 1; i < array.size(); ++i)
        reason.values << array.at(i).toString();
    // An array with an unknown code is kept whole as text, so that its code and values stay
    // visible.
    if (reason.code != TextCode && !KindOf(reason.code))
        return {TextCode, {stored}};
    return reason;
}

QString RejectionReason::Text() const
{
    const Kind* kind = KindOf(code);
    if (!kind)
        return values.value(0);
    return Filled(QCoreApplication::translate("RejectionReason", kind->source), values);
}

QString RejectionReason::TextIn(Language language) const
{
    const Kind* kind = KindOf(code);
    if (!kind)
        return values.value(0);
    return Filled(Translations::Text(language, "RejectionReason", kind->source), values);
}

} // namespace kw
