// --senden's options, for the timed runs and for a history entry: who sends (nick and
// address) and which way (the collector's address, or mail and its program).
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <optional>

namespace kw {

struct SendOptions {
    QString nick;        // checked: not blank, no control character
    QString sender;      // the address as SenderAddress::Parse gives it back
    QString mailProgram; // --mailprogramm; empty: KRINGELWERT_SENDMAIL, else the system's sendmail
    // --sammler: the collector's https:// address to send to instead of mailing; empty: the
    // one of KRINGELWERT_SAMMLER or the build, if any.
    QString collector;
    bool byMail = false; // --per-mail (or --mailprogramm): mail even where an address is set

    // The longest nickname taken: a name, not a text.
    static constexpr int MaxNickLength = 64;

    static QList<QCommandLineOption> Declared();
    // None without --senden, where the other sending options are refused. A bad value
    // throws UsageError.
    static std::optional<SendOptions> Read(const QCommandLineParser& parser);
};

} // namespace kw
