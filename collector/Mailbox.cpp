#include "collector/Mailbox.h"

#include "mail/GMimeSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace kw {
namespace {

// The next `left` bytes of a file as a device of their own, so that RawMessage
// applies its size limit to one message of an mbox.
class FileSlice : public QIODevice {
public:
    FileSlice(QFile& file, qint64 left) : file_(file), left_(left) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = file_.read(data, qMin(max, left_));
        if (n > 0)
            left_ -= n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile& file_;
    qint64 left_;
};

} // namespace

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
    const QByteArray head = file.peek(5);
    if (head.isEmpty())
        return;
    if (head != "From ")
        throw MailboxError(QStringLiteral("%1 ist weder ein Maildir noch eine mbox-Datei.").arg(path));

    // GMime finds the messages in the file as a stream, so a large mbox is never held whole.
    InitGMime();
    GError* error = nullptr;
    GPtr<GMimeStream> stream(g_mime_stream_fs_open(QFile::encodeName(path).constData(), O_RDONLY, 0, &error));
    if (!stream) {
        const QString reason = QString::fromUtf8(error ? error->message : "");
        g_clear_error(&error);
        throw MailboxError(QStringLiteral("%1 lässt sich nicht lesen: %2").arg(path, reason));
    }
    GPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MBOX);
    while (!g_mime_parser_eos(parser.get())) {
        GPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
        if (!message)
            break;
        // Each message as the bytes from its first header up to the next "From " line.
        const gint64 begin = g_mime_parser_get_headers_begin(parser.get());
        const gint64 end = g_mime_parser_tell(parser.get());
        if (begin < 0 || end < begin || end > file.size() || !file.seek(begin))
            throw MailboxError(QStringLiteral("%1: eine Nachricht lässt sich nicht abgrenzen.").arg(path));
        RawMessage raw;
        FileSlice slice(file, end - begin);
        if (!RawMessage::Read(slice, raw))
            throw MailboxError(QStringLiteral("%1 lässt sich nicht lesen: %2").arg(path, file.errorString()));
        visit(raw);
    }
}

} // namespace kw
