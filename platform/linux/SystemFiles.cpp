/*
 * Reads small text files and processor lists into optional values, so that a caller can tell
 * "unknown" from a real zero. Number builds on Text and passes its failure on. CpuList touches no
 * file: it parses text the caller already holds and gives a whole list or nothing.
 */
#include "platform/linux/SystemFiles.h"

#include "platform/BoundedRead.h"
#include "platform/Exceptions.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

namespace kw {

std::optional<QString> SystemFiles::Text(const QString& root, const QString& path)
{
    try {
        // These files are small; a bound keeps a strange one from costing much.
        return QString::fromUtf8(ReadRegularFile(QDir(root).filePath(path), 1 << 20).bytes);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

std::optional<qint64> SystemFiles::Number(const QString& root, const QString& path)
{
    const std::optional<QString> text = Text(root, path);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // The whole trimmed text has to be the number: "42\n" gives 42, while "42 kB" or an empty file
    // gives nothing.
    const qint64 value = text->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<std::vector<int>> SystemFiles::CpuList(const QString& list)
{
    const QString text = list.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    std::vector<int> processors;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QStringList bounds = part.split(QLatin1Char('-'));
        bool okFirst = false;
        bool okLast = false;
        const int first = bounds.first().toInt(&okFirst);
        // A part without a dash is a range of one, so "6" gives first = last = 6. An empty part,
        // as in "0,,2", fails toInt and rejects the whole list.
        const int last = bounds.size() == 2 ? bounds[1].toInt(&okLast) : first;
        // The kernel's limit on processors is far below this; it keeps a bad file small.
        if (bounds.size() > 2 || !okFirst || (bounds.size() == 2 && !okLast) || first < 0 || last < first
            || last >= 65536)
            return std::nullopt;
        for (int p = first; p <= last; ++p)
            processors.push_back(p);
    }
    // Parts may overlap or come out of order: "2-3,0-2" collects 2, 3, 0, 1, 2 and ends as 0, 1,
    // 2, 3. std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(processors.begin(), processors.end());
    processors.erase(std::unique(processors.begin(), processors.end()), processors.end());
    return processors;
}

} // namespace kw
