// The record of the best-result file as bytes: where its first line ends, how it
// is unscrambled and how its four fields turn into the clock rate and the score.
// The window reads it from "result.bh", the collector from a mail's attachment.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace kw {

struct StoredResult {
    std::int32_t clockMHz = 0;
    std::int32_t score = 0;
};

class ResultRecord {
public:
    // XOR mask of every record character. No digit and no "-" turns into
    // 10, 13 or 26 under it, which a reader takes for a line or file end.
    static constexpr unsigned char ResultFileMask = 0x5A;
    static constexpr char LineEnd = '\r';
    static constexpr char FileEnd = 26;

    // The first line of a file's bytes, unscrambled: up to the first CR or character
    // 26, or the end. An LF alone ends nothing.
    static QByteArray FirstLine(const QByteArray& fileBytes);
    // The pair in an unscrambled, non-empty line. A malformed record raises
    // EConvertError with the text the window shows.
    static StoredResult Decode(const QByteArray& line);
    // No value for an empty first line; otherwise Decode of it.
    static std::optional<StoredResult> FromBytes(const QByteArray& fileBytes);

    static QByteArray Scramble(QByteArray text);
};

static_assert(
    [] {
        for (const char c : "0123456789-") {
            const unsigned char scrambled = static_cast<unsigned char>(c) ^ ResultRecord::ResultFileMask;
            if (c != '\0'
                && (scrambled == '\n' || scrambled == ResultRecord::LineEnd || scrambled == ResultRecord::FileEnd))
                return false;
        }
        return ResultRecord::ResultFileMask != 0;
    }(),
    "the mask turns no digit and no minus into a line or file end");

} // namespace kw
