// Text a stranger wrote (a nickname, a processor model), cleaned once for every place
// that shows it: the collector's table, CSV, JSON and page, and the program that reads
// the collector's figures back. Both sides clean alike, so a model name matches.
#pragma once

#include <QChar>
#include <QString>

namespace kw {

class ShownText {
public:
    // Controls (C0, C1), format characters (bidi controls, zero-width characters, soft
    // hyphen), invisible fillers and unpaired surrogates removed; any other space made
    // a plain one and runs of them joined; more than a few stacked combining marks cut;
    // NFC; an address masked; trimmed. May come out empty.
    static QString Clean(const QString& raw);

    static bool CombiningMark(QChar::Category category);
};

} // namespace kw
