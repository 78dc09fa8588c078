// libFuzzer entry: one input is the whole history file. Run from the build folder with the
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

#include <cstddef>
#include <cstdint>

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
    return 0;
}
