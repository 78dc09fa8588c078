/*
 * Turns the bytes of a result file into the clock rate and the score: FirstLine cuts and
 * unscrambles, Decode reads the two width-prefixed numbers, and FromBytes joins both.
 */
#include "store/ResultRecord.h"

#include "platform/Convert.h"

#include <QString>

namespace kw {
namespace {

// Copy of a 1-based, possibly out-of-range span, cut at the end of the text.
QString Field(const QByteArray& line, qsizetype start, qsizetype count)
{
    if (start < 1 || start > line.size() || count <= 0)
        return QString();
    return QString::fromLatin1(line.mid(start - 1, count));
}

} // namespace

QByteArray ResultRecord::FirstLine(const QByteArray& fileBytes)
{
    qsizetype stop = 0;
    // The end marks are looked for before unscrambling, since they stand unmasked in the file.
    while (stop < fileBytes.size() && fileBytes[stop] != LineEnd && fileBytes[stop] != FileEnd)
        ++stop;
    return Scramble(fileBytes.left(stop));
}

StoredResult ResultRecord::Decode(const QByteArray& line)
{
    StoredResult result;
    // For "4148543839" the width 4 puts the clock 1485 at positions 2 to 5, the next width 4 at 6
    // and the score 3839 from 7 on.
    const std::int32_t clockWidth = StrToInt(Field(line, 1, 1));
    result.clockMHz = StrToInt(Field(line, 2, clockWidth));
    const std::int32_t scoreWidth = StrToInt(Field(line, 2 + qsizetype(clockWidth), 1));
    result.score = StrToInt(Field(line, 3 + qsizetype(clockWidth), scoreWidth));
    return result;
}

std::optional<StoredResult> ResultRecord::FromBytes(const QByteArray& fileBytes)
{
    const QByteArray line = FirstLine(fileBytes);
    if (line.isEmpty())
        return std::nullopt;
    return Decode(line);
}

QByteArray ResultRecord::Scramble(QByteArray text)
{
    for (char& c : text)
        c = char(static_cast<unsigned char>(c) ^ ResultFileMask);
    return text;
}

} // namespace kw
