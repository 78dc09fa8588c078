#include "collector/Mailbox.h"

#include "collector/GMime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace kw {

void Mailbox::ForEach(const QString& path, const Visitor& visit)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw MailboxError(QStringLiteral("%1 gibt es nicht.").arg(path));
    if (info.isDir())
        Maildir(path, visit);
    else
        Mbox(path, visit);
}

void Mailbox::Maildir(const QString& path, const Visitor& visit)
{
    const QDir root(path);
    if (!root.exists(QStringLiteral("cur")) && !root.exists(QStringLiteral("new")))
        throw MailboxError(QStringLiteral("%1 ist kein Maildir: cur/ und new/ fehlen.").arg(path));
    for (const char* sub : {"cur", "new"}) {
        const QDir folder(root.filePath(QLatin1String(sub)));
        // Names starting with "." are a mail program's own; the listing is by name.
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name)) {
            QFile message(file.filePath());
            if (!message.open(QIODevice::ReadOnly)) {
                if (!message.exists()) // moved by a mail program meanwhile
                    continue;
                throw MailboxError(
                    QStringLiteral("%1 lässt sich nicht lesen: %2").arg(file.filePath(), message.errorString()));
            }
            RawMessage raw;
            if (!RawMessage::Read(message, raw))
                throw MailboxError(
                    QStringLiteral("%1 lässt sich nicht lesen: %2").arg(file.filePath(), message.errorString()));
            visit(raw);
        }
    }
}

void Mailbox::Mbox(const QString& path, const Visitor& visit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MailboxError(QStringLiteral("%1 lässt sich nicht lesen: %2").arg(path, file.errorString()));
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw MailboxError(QStringLiteral("%1 lässt sich nicht lesen: %2").arg(path, file.errorString()));
    if (all.isEmpty())
        return;
    if (!all.startsWith("From "))
        throw MailboxError(QStringLiteral("%1 ist weder ein Maildir noch eine mbox-Datei.").arg(path));

    InitGMime();
    GPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(all.constData(), size_t(all.size())));
    GPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MBOX);
    while (!g_mime_parser_eos(parser.get())) {
        GPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
        if (!message)
            break;
        // Each message as the bytes between its "From " line and the next one.
        const gint64 begin = g_mime_parser_get_headers_begin(parser.get());
        const gint64 end = g_mime_parser_tell(parser.get());
        if (begin < 0 || end < begin || end > all.size())
            throw MailboxError(QStringLiteral("%1: eine Nachricht lässt sich nicht abgrenzen.").arg(path));
        visit(RawMessage::FromBytes(all.mid(begin, end - begin)));
    }
}

} // namespace kw
