#include "shared/ShownText.h"

#include <QRegularExpression>

namespace kw {
namespace {

// Letters that draw nothing although Unicode files them as letters or marks.
bool Invisible(char32_t u)
{
    return u == 0x034F                   // combining grapheme joiner
        || u == 0x115F || u == 0x1160    // Hangul choseong/jungseong fillers
        || u == 0x3164 || u == 0xFFA0    // Hangul fillers
        || u == 0x2800                   // braille blank
        || (u >= 0x180B && u <= 0x180F); // Mongolian variation selectors and vowel separator
}

// More stacked marks than any script needs only paint over the neighbouring rows.
constexpr int MaxStackedMarks = 4;

} // namespace

QString ShownText::Clean(const QString& raw)
{
    QString text;
    text.reserve(raw.size());
    int marks = 0;
    bool pendingSpace = false;
    for (const char32_t u : raw.toUcs4()) {
        const QChar::Category category = QChar::category(u);
        if (category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Other_Surrogate
            || category == QChar::Other_NotAssigned || category == QChar::Other_PrivateUse || Invisible(u)
            || u == 0xFFFD) {
            // A tab or line break separated words; anything else vanishes.
            if (u == '\t' || u == '\n' || u == '\r')
                pendingSpace = true;
            continue;
        }
        if (category == QChar::Separator_Space || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph) {
            pendingSpace = true;
            continue;
        }
        if (CombiningMark(category)) {
            if (text.isEmpty() || ++marks > MaxStackedMarks)
                continue; // a mark with nothing to sit on, or one too many
        } else {
            marks = 0;
            if (pendingSpace && !text.isEmpty())
                text += QLatin1Char(' ');
        }
        pendingSpace = false;
        text += QString::fromUcs4(&u, 1);
    }
    text = text.normalized(QString::NormalizationForm_C);

    // Whatever looks like an address is masked: addresses are never published. The first
    // character stays so that a sender still recognises their own entry.
    if (!text.contains(QLatin1Char('@')))
        return text.trimmed();
    static const QRegularExpression address(QStringLiteral("[^\\s@<>()\\[\\],;:\"]+@[^\\s@<>()\\[\\],;:\"]+"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QString masked;
    qsizetype from = 0;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        masked += QStringView(text).sliced(from, m.capturedStart() - from);
        const QString found = m.captured();
        masked += found.front() == QLatin1Char('@') ? QStringLiteral("…@…") : found.left(1) + QStringLiteral("…@…");
        from = m.capturedEnd();
    }
    masked += QStringView(text).sliced(from);
    masked = masked.trimmed();
    return masked;
}

bool ShownText::CombiningMark(QChar::Category category)
{
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
        || category == QChar::Mark_SpacingCombining;
}

} // namespace kw
