#include "mail/SenderAddress.h"

#include "mail/GMimeSupport.h"

#include <QUrl>

#include <memory>

namespace kw {
namespace {

struct ParserOptionsFree {
    void operator()(GMimeParserOptions* options) const { g_mime_parser_options_free(options); }
};

// A local part the mail can carry without SMTPUTF8: visible ASCII only (the
// parser has already checked the quoting).
bool AsciiLocalPart(const QString& local)
{
    if (local.isEmpty())
        return false;
    for (const QChar c : local) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F)
            return false;
    }
    return true;
}

// GMime's parser is forgiving: it reads "a@b@example.com" as "a@b" and stops at a ";"
// without a word. What it passes over must not hide a second address, so outside
// quoted text there may be one "@" and no list separator at all.
bool OneAddressTyped(const QString& typed)
{
    bool quoted = false;
    int ats = 0;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        if (quoted) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = true;
        else if (c == QLatin1Char(',') || c == QLatin1Char(';'))
            return false;
        else if (c == QLatin1Char('@'))
            ++ats;
    }
    return ats == 1;
}

} // namespace

QString SenderAddress::InvalidText()
{
    return tr("Die eMail-Adresse ist nicht gültig. Gib bitte genau eine Adresse der Form name@domain.de an.");
}

QString SenderAddress::MissingText()
{
    return tr("Du hast deinen Nickname oder deine eMail-Adresse nicht angegeben!");
}

std::optional<QString> SenderAddress::Parse(const QString& typed)
{
    if (!OneAddressTyped(typed))
        return std::nullopt;
    InitGMime();
    const std::unique_ptr<GMimeParserOptions, ParserOptionsFree> options(g_mime_parser_options_new());
    g_mime_parser_options_set_address_compliance_mode(options.get(), GMIME_RFC_COMPLIANCE_STRICT);
    const QByteArray text = typed.toUtf8();
    const GPtr<InternetAddressList> list(internet_address_list_parse(options.get(), text.constData()));
    if (!list || internet_address_list_length(list.get()) != 1)
        return std::nullopt;
    InternetAddress* address = internet_address_list_get_address(list.get(), 0);
    if (!INTERNET_ADDRESS_IS_MAILBOX(address))
        return std::nullopt;

    const QString mailbox = QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)));
    const qsizetype at = mailbox.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return std::nullopt;
    const QString local = mailbox.left(at);
    const QString domain = mailbox.mid(at + 1);
    if (!AsciiLocalPart(local) || domain.isEmpty())
        return std::nullopt;
    const QByteArray asciiDomain = QUrl::toAce(domain);
    if (asciiDomain.isEmpty())
        return std::nullopt;
    return local + QLatin1Char('@') + QString::fromLatin1(asciiDomain);
}

} // namespace kw
