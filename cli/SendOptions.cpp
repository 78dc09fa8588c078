/*
 * Declares the sending options and reads them into one checked `SendOptions`. `Read` stops at the
 * first problem with a UsageError, so a result it returns has passed the checks on nickname and
 * address. It first settles whether sending was asked for, then who sends, then the way: mail or a
 * collector, which exclude each other. Where an option is repeated, its last value counts.
 */
#include "cli/SendOptions.h"

#include "cli/OptionKeys.h"
#include "cli/OptionReading.h"
#include "mail/SenderAddress.h"
#include "submission/SubmissionSettings.h"

namespace kw {
namespace {

// The nickname goes into the From header as a display name: a control character there
// could end the header, so it is refused rather than quietly dropped.
bool NickAcceptable(const QString& nick)
{
    // The length counts UTF-16 units, so a character outside the basic plane takes two of the 64.
    if (nick.trimmed().isEmpty() || nick.size() > SendOptions::MaxNickLength)
        return false;
    for (const QChar c : nick)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            return false;
    return true;
}

} // namespace

QList<QCommandLineOption> SendOptions::Declared()
{
    // An entry with a value name takes a value; the two without one are plain switches.
    return {
        {OptionKey::Send, QString()},
        {OptionKey::Nick, QString(), QStringLiteral("NICK")},
        {OptionKey::Sender, QString(), QStringLiteral("ADRESSE")},
        {OptionKey::MailProgram, QString(), QStringLiteral("PROGRAMM")},
        {OptionKey::Collector, QString(), QStringLiteral("ADRESSE")},
        {OptionKey::ByMail, QString()},
    };
}

std::optional<SendOptions> SendOptions::Read(const QCommandLineParser& parser)
{
    // Without --senden the other options would have no effect, so the first one found in this
    // list's order is refused rather than ignored.
    if (!parser.isSet(OptionKey::Send)) {
        for (const QString& sending :
             {OptionKey::Nick, OptionKey::Sender, OptionKey::MailProgram, OptionKey::Collector, OptionKey::ByMail})
            if (parser.isSet(sending))
                throw UsageError(OptionReading::tr("--%1 gilt nur mit --senden").arg(sending));
        return std::nullopt;
    }
    SendOptions result;
    // `isSet` must come before `last()`, which needs a list that is not empty. A value of blanks
    // counts as missing.
    if (!parser.isSet(OptionKey::Nick) || !parser.isSet(OptionKey::Sender)
        || parser.values(OptionKey::Nick).last().trimmed().isEmpty()
        || parser.values(OptionKey::Sender).last().trimmed().isEmpty())
        throw UsageError(SenderAddress::MissingText() + OptionReading::tr(" (--nick und --absender)"));
    result.nick = parser.values(OptionKey::Nick).last().trimmed();
    if (!NickAcceptable(result.nick))
        throw UsageError(OptionReading::tr("ungültiger Wert für --nick: erwartet wird ein Name mit höchstens %1 "
                                           "Zeichen ohne Steuerzeichen")
                             .arg(MaxNickLength));
    const std::optional<QString> address = SenderAddress::Parse(parser.values(OptionKey::Sender).last());
    if (!address)
        throw UsageError(SenderAddress::InvalidText());
    result.sender = *address;
    if (parser.isSet(OptionKey::MailProgram)) {
        result.mailProgram = parser.values(OptionKey::MailProgram).last();
        // An empty value is refused because an empty `mailProgram` means that none was named.
        if (result.mailProgram.isEmpty())
            throw UsageError(OptionReading::tr("leerer Wert für --mailprogramm: erwartet wird ein Programm wie "
                                               "„/usr/bin/msmtp“"));
    }
    // A mail program named is a choice of mail.
    result.byMail = parser.isSet(OptionKey::ByMail) || parser.isSet(OptionKey::MailProgram);
    if (parser.isSet(OptionKey::Collector)) {
        // The parser is asked again instead of `byMail`, since the message names the option that
        // conflicts; with both set it names `ByMail`.
        for (const QString& mailing : {OptionKey::ByMail, OptionKey::MailProgram})
            if (parser.isSet(mailing))
                throw UsageError(OptionReading::tr("--sammler und --%1 lassen sich nicht verbinden: gesendet wird "
                                                   "entweder über HTTPS oder per Mail")
                                     .arg(mailing));
        result.collector = parser.values(OptionKey::Collector).last().trimmed();
        // `AddressProblem` gives the reason as text, and an empty text means the address is
        // accepted.
        const QString problem = SubmissionSettings::AddressProblem(result.collector);
        if (!problem.isEmpty())
            throw UsageError(OptionReading::tr("ungültiger Wert %1 für --sammler: %2")
                                 .arg(OptionReading::Quoted(result.collector), problem));
    }
    return result;
}

} // namespace kw
