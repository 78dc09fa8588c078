// libFuzzer entry: one input is the whole history file. It is read, and then one entry is
// appended to it: an append that succeeds must read back as the file's last entry, for no
// file may be written to that cannot be read again. Run from the build folder with the
// seeds in the tree, for example
//   history/fuzz/history_fuzz -max_total_time=60 -max_len=65536 ../history/fuzz/corpus
#include "history/Comparison.h"
#include "history/ComparisonSample.h"
#include "history/HistoryError.h"
#include "history/HistoryFile.h"
#include "history/HistoryTimeline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    // A file set aside by the last input goes, so that every input meets an empty folder.
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
        QFile::remove(folder.filePath(name));
    QFile file(folder.filePath(QString::fromLatin1(kw::HistoryFile::FileName)));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        return 0;
    file.close();
    try {
        const kw::HistoryContents contents = kw::HistoryFile(folder.path()).Load();
        (void)kw::HistoryTimeline::Of(contents.entries);
        if (contents.entries.size() >= 2) {
            const int last = int(contents.entries.size());
            (void)kw::Comparison::Of(kw::ComparisonSample::FromEntries(contents.entries, {1}, QStringLiteral("A")),
                                     kw::ComparisonSample::FromEntries(contents.entries, {last}, QStringLiteral("B")))
                .Json();
        }
    } catch (const kw::Exception&) {
        // A refused file is a clear error, which is all a reader owes it.
    }

    kw::HistoryEntry entry;
    entry.time = QDateTime(QDate(2027, 1, 3), QTime(12, 0), QTimeZone::utc());
    entry.runs.push_back({6000, 5000, true, 3});
    const kw::HistoryFile history(folder.path());
    try {
        history.Append(entry);
    } catch (const kw::Exception&) {
        return 0; // refused, and the file left as it was
    }
    try {
        const kw::HistoryContents after = history.Load();
        if (after.entries.empty() || after.entries.back().time != entry.time
            || after.entries.back().runs.size() != 1 || after.entries.back().runs[0].score != 5000)
            std::abort();
    } catch (const kw::Exception&) {
        std::abort(); // appended to, and then not readable
    }
    return 0;
}
