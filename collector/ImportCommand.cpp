// importieren: every message of a Maildir or an mbox file, committed in batches of a few
// hundred (CollectorDatabase::Batch) while the next messages are read on a thread of their
// own (MailboxReader). A message the database refuses costs only itself; a
// kill loses at most the batch under way, which was never reported, and a second import
// of the same mailbox records nothing twice.
#include "collector/ImportCommand.h"

#include "collector/CollectorDatabase.h"
#include "collector/MailboxReader.h"
#include "collector/RankingReport.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <chrono>
#include <functional>
#include <optional>
#include <sysexits.h>

namespace kw {
namespace {

// Messages per transaction.
constexpr qsizetype BatchMessages = 500;
// Messages read ahead hold at most this much beside the batch under way.
constexpr qint64 AheadBytes = 64 * 1024 * 1024;

// The mailbox's size to read: the mbox file's, or the files' in a Maildir's cur/ and new/
// (links left out, as the import leaves them), for the time left.
qint64 MailboxBytes(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return info.size();
    qint64 bytes = 0;
    for (const char* sub : {"cur", "new"})
        for (const QFileInfo& file :
             QDir(QDir(path).filePath(QLatin1String(sub))).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden))
            bytes += file.size();
    return bytes;
}

// One line on a terminal, rewritten at most twice a second: messages, rate, time left.
class Progress {
public:
    Progress(const CollectorContext& context, TextOutput& err, qint64 total)
        : context_(context), err_(err), total_(total), start_(context.steadyNow())
    {}
    void Add(qint64 bytes)
    {
        ++messages_;
        bytes_ += bytes;
        if (!context_.errIsTerminal)
            return;
        const auto now = context_.steadyNow();
        if (shown_ && now - last_ < std::chrono::milliseconds(500))
            return;
        last_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        QString line = CollectorCommand::tr("%1 Nachrichten").arg(QLocale().toString(messages_));
        if (seconds >= 0.5) {
            line += CollectorCommand::tr(", %1 je Sekunde").arg(QLocale().toString(qint64(messages_ / seconds)));
            if (bytes_ > 0 && total_ > bytes_) {
                const qint64 left = qint64(seconds * double(total_ - bytes_) / double(bytes_));
                line +=
                    CollectorCommand::tr(", noch etwa %1:%2").arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0'));
            }
        }
        err_ << "\r\x1b[K" << line;
        shown_ = true;
    }
    // Before any other line, and at the end: the progress line taken away.
    void Clear()
    {
        if (shown_)
            err_ << "\r\x1b[K";
        shown_ = false;
    }

private:
    const CollectorContext& context_;
    TextOutput& err_;
    const qint64 total_;
    const std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_{};
    qint64 messages_ = 0;
    qint64 bytes_ = 0;
    bool shown_ = false;
};

} // namespace

int ImportCommand::Run(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err)
{
    CollectorDatabase db(call.database);
    qint64 accepted = 0, rejected = 0, known = 0, refused = 0;
    std::optional<CollectorDatabase::Batch> batch;
    std::function<void()> clear = [] {};
    QList<std::pair<QString, bool>> pending; // each message's key and whether it was accepted
    const auto commit = [&] {
        const QList<CollectorDatabase::Batch::Outcome> outcomes = batch->Commit();
        for (qsizetype i = 0; i < outcomes.size(); ++i) {
            const auto& [key, isAccepted] = pending[i];
            if (const auto& refusal = outcomes[i].refused) {
                ++refused;
                clear();
                err.Line(CollectorCommand::tr("kringelwert-sammler: Nachricht %1 nicht erfasst: %2")
                             .arg(RankingReport::Printable(key), RankingReport::Printable(refusal->Message())));
            } else if (!outcomes[i].stored) {
                ++known;
            } else {
                ++(isAccepted ? accepted : rejected);
            }
        }
        batch.reset();
        pending.clear();
    };
    // Two batches ahead: the next one is being read while the last is written.
    MailboxReader reader(call.arguments[0], context.now, 2 * BatchMessages, AheadBytes);
    Progress progress(context, err, context.errIsTerminal ? MailboxBytes(call.arguments[0]) : 0);
    clear = [&progress] { progress.Clear(); };
    while (std::optional<MailboxReader::Item> item = reader.Next()) {
        if (!item->submission) {
            progress.Clear();
            err.Line(CollectorCommand::tr("kringelwert-sammler: %1 übersprungen: %2")
                         .arg(RankingReport::Printable(item->skippedPath), item->skippedReason));
            continue;
        }
        progress.Add(item->bytes);
        if (!batch)
            batch.emplace(db);
        pending.emplace_back(item->submission->key, item->submission->accepted);
        batch->Add(std::move(*item->submission));
        if (batch->Size() == BatchMessages)
            commit();
    }
    if (batch)
        commit();
    progress.Clear();
    const qint64 all = accepted + rejected + known + refused;
    if (refused == 0) {
        out.Line(CollectorCommand::tr("%1 Nachrichten: %2 angenommen, %3 abgelehnt, %4 schon erfasst.")
                     .arg(all)
                     .arg(accepted)
                     .arg(rejected)
                     .arg(known));
        return EX_OK;
    }
    out.Line(CollectorCommand::tr("%1 Nachrichten: %2 angenommen, %3 abgelehnt, %4 schon erfasst, %5 nicht erfasst.")
                 .arg(all)
                 .arg(accepted)
                 .arg(rejected)
                 .arg(known)
                 .arg(refused));
    return EX_DATAERR;
}

} // namespace kw
