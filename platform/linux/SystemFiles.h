// Reading the small text files of /proc and /sys below a root folder: "/" for this
// machine, a folder of fixture files in tests. Every file may be missing or unreadable;
// that reads as unknown, never as an error.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace kw {

struct SystemFiles {
    // The file's text, or nothing when it cannot be read as a regular file.
    static std::optional<QString> Text(const QString& root, const QString& path);
    // The file's first whole number, or nothing.
    static std::optional<qint64> Number(const QString& root, const QString& path);
    // A processor list such as "0-3,6,8-9", in rising order; nothing when malformed.
    static std::optional<std::vector<int>> CpuList(const QString& list);
};

} // namespace kw
