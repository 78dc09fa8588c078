// Nicknames as every output of the ranking shows them. A nickname is whatever a
// stranger put in a mail's From line: it is cleaned once here (no controls, no
// invisible characters, no address, one normal form), so that the terminal table,
// CSV, JSON and the page all show the same text.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

namespace kw {

class Nickname {
public:
    // Shown where the cleaned name would be empty.
    static QString Placeholder() { return QStringLiteral("(ohne Nick)"); }

    // Controls (C0, C1), format characters (bidi controls, zero-width characters, soft
    // hyphen), invisible fillers and unpaired surrogates removed; any other space made
    // a plain one and runs of them joined; more than a few stacked combining marks cut;
    // NFC; an address masked. Never empty: the placeholder stands for nothing left.
    static QString Clean(const QString& raw);

    // A short, stable tag for the sender address: a keyed hash, so that the page tells two
    // senders of one nickname apart without letting anyone test a guessed address.
    // `length` hex digits (at most 64).
    static QString Tag(const QString& address, const QByteArray& key, int length = 4);
    // The same tags for many addresses under one key: the key's pads are made once and one
    // hash is reused, instead of a code object set up per address.
    class Tagger {
    public:
        explicit Tagger(const QByteArray& key);
        QString operator()(const QString& address, int length = 4);

    private:
        QByteArray innerPad_;
        QByteArray outerPad_;
        QCryptographicHash hash_{QCryptographicHash::Sha256};
    };

    // What two nicknames must share to be taken for the same on the page: case and
    // compatibility forms folded, accents dropped.
    static QString Skeleton(const QString& cleaned);
};

} // namespace kw
