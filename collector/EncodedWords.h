// Adjacent encoded-words (RFC 2047) of a raw header, decoded one by one before GMime reads it.
#pragma once

#include <QByteArray>

namespace kw {

class EncodedWords {
public:
    // `header`, a raw header value, with each run of encoded-words that only white space
    // separates replaced by one UTF-8 word holding their texts, every word decoded by itself.
    // GMime decodes a run of one charset as one piece of base64 and loses what follows a word's
    // "=" padding. Everything else stays as it is, so GMime still reads the header's structure.
    static QByteArray DecodedOneByOne(const QByteArray& header);
};

} // namespace kw
