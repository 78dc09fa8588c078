/*
 * Shortens a text for one terminal row, first by whole trailing parts and then by single
 * characters.
 */
#include "cli/TerminalLine.h"

#include <QStringList>

namespace kw {

QString TerminalLine::Fit(const QString& line, int columns)
{
    const qsizetype room = std::max(columns - 1, 1);
    if (line.size() <= room)
        return line;
    static const QString separator = QStringLiteral(" · ");
    QString fitted = line;
    for (qsizetype at = fitted.lastIndexOf(separator); fitted.size() > room && at > 0;
         at = fitted.lastIndexOf(separator))
        fitted.truncate(at);
    if (fitted.size() <= room)
        return fitted;
    qsizetype cut = room - 1;
    // Cutting inside a surrogate pair would leave half a character, so the cut moves back by one.
    if (cut > 0 && fitted.at(cut - 1).isHighSurrogate())
        --cut;
    return fitted.left(cut) + QStringLiteral("…");
}

} // namespace kw
