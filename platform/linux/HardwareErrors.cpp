/*
 * Takes a snapshot of the kernel's hardware-error counters and compares two of them. Read gathers
 * its three sources independently, so a missing one leaves its own part empty and does not stop
 * the others. A snapshot holds absolute counts, which may well be above zero before a run starts;
 * only the difference tells something, so RisesSince is called on the later snapshot with the
 * earlier one as its argument.
 */
#include "platform/linux/HardwareErrors.h"

#include "platform/FileDescriptor.h"
#include "platform/linux/SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {
namespace {

// The kernel's ring buffer is at most a few MiB; this bounds a strange file in its place.
constexpr qsizetype MaxKernelLogBytes = 32 << 20;

void ReadEdac(const QString& root, HardwareErrorCounts& counts)
{
    const QDir mc(QDir(root).filePath(QStringLiteral("sys/devices/system/edac/mc")));
    static const QRegularExpression controller(QStringLiteral("^mc[0-9]+$"));
    for (const QString& name : mc.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The folder can hold other entries beside the controllers; just names such as "mc0" pass.
        if (!controller.match(name).hasMatch())
            continue;
        const QString folder = QStringLiteral("sys/devices/system/edac/mc/") + name + QLatin1Char('/');
        // The two counts are stored independently. An unreadable one gets no entry instead of a
        // zero, because a zero would make a later readable count look like a rise.
        if (const auto ce = SystemFiles::Number(root, folder + QStringLiteral("ce_count")))
            counts.edacCorrected[name] = *ce;
        if (const auto ue = SystemFiles::Number(root, folder + QStringLiteral("ue_count")))
            counts.edacUncorrected[name] = *ue;
    }
}

// /dev/kmsg hands out one record per read and EAGAIN at the end; a fixture file hands
// out chunks and 0 at the end. Opened without blocking, so a pipe in its place cannot hang.
std::optional<std::int64_t> CountKernelLog(const QString& root)
{
    const QByteArray path = QFile::encodeName(QDir(root).filePath(QStringLiteral("dev/kmsg")));
    const FileDescriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0)
        return std::nullopt;
    struct stat info {};
    // Checked on the open descriptor, so the object examined is the one that is read. Anything but
    // a character device or a regular file, such as a pipe or a folder, counts as unreadable.
    if (::fstat(fd.Get(), &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISREG(info.st_mode)))
        return std::nullopt;
    std::int64_t lines = 0;
    QByteArray pending;
    qsizetype total = 0;
    char buffer[8192];
    while (total < MaxKernelLogBytes) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR || errno == EPIPE) // EPIPE: a record was overwritten meanwhile
                continue;
            // The device has no more records for now, which is the normal end of the log, not a
            // failure.
            if (errno == EAGAIN)
                break;
            // Any other error discards the lines counted so far: a partial count could not be
            // compared with a full one.
            return std::nullopt;
        }
        if (n == 0)
            break;
        total += n;
        pending.append(buffer, n);
        qsizetype start = 0;
        // Tests each complete line in the buffer. A line may be split over two reads: "ab\ncd"
        // tests "ab" and keeps "cd", and a following "ef\n" then completes "cdef".
        for (qsizetype end; (end = pending.indexOf('\n', start)) >= 0; start = end + 1)
            if (HardwareErrorCounts::IsHardwareErrorLine(pending.mid(start, end - start)))
                ++lines;
        // start is now one past the last line break, or 0 when there was none, so just the
        // unfinished line stays.
        pending.remove(0, start);
    }
    // The last line may lack its line break, or the size limit may have cut it.
    if (!pending.isEmpty() && HardwareErrorCounts::IsHardwareErrorLine(pending))
        ++lines;
    return lines;
}

} // namespace

bool HardwareErrorCounts::Readable() const
{
    // kernelLogLines is tested for presence, not for its value: a readable log with zero error
    // lines still counts as readable.
    return !machineChecks.empty() || !edacCorrected.empty() || !edacUncorrected.empty() || kernelLogLines;
}

bool HardwareErrorCounts::IsHardwareErrorLine(const QByteArray& line)
{
    const QByteArray lower = line.toLower();
    // Tested first, so a line with this phrase counts even if it also mentions a temperature.
    if (lower.contains("hardware error"))
        return true;
    return lower.contains("mce:") && !lower.contains("temperature") && !lower.contains("thermal");
}

std::map<int, std::int64_t> HardwareErrorCounts::MachineChecks(const QString& interrupts)
{
    std::map<int, std::int64_t> counts;
    const QStringList lines = interrupts.split(QLatin1Char('\n'));
    if (lines.isEmpty())
        return counts;
    // The first line names the columns: "CPU0 CPU1 …", with gaps where processors are offline.
    std::vector<int> columns;
    for (const QString& name : lines.first().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int processor = name.startsWith(QStringLiteral("CPU")) ? name.mid(3).toInt(&ok) : -1;
        // One heading that is not "CPU" and a number makes the whole table unreadable, since the
        // values below could no longer be matched to processors.
        if (!ok)
            return counts;
        columns.push_back(processor);
    }
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.isEmpty() || fields.first() != QStringLiteral("MCE:"))
            continue;
        // Values are matched by position, not by processor number. With the heading "CPU0 CPU2",
        // the line "MCE: 0 4 Machine check exceptions" gives 0 for processor 0 and 4 for processor
        // 2. Field 0 is the label, hence i + 1.
        for (std::size_t i = 0; i < columns.size() && qsizetype(i + 1) < fields.size(); ++i) {
            bool ok = false;
            const qint64 value = fields[qsizetype(i + 1)].toLongLong(&ok);
            if (!ok)
                break;
            counts[columns[i]] = value;
        }
    }
    return counts;
}

HardwareErrorCounts HardwareErrorCounts::Read(const QString& root)
{
    HardwareErrorCounts counts;
    if (const auto interrupts = SystemFiles::Text(root, QStringLiteral("proc/interrupts")))
        counts.machineChecks = MachineChecks(*interrupts);
    ReadEdac(root, counts);
    counts.kernelLogLines = CountKernelLog(root);
    return counts;
}

std::vector<HardwareErrorRise> HardwareErrorCounts::RisesSince(const HardwareErrorCounts& before) const
{
    std::vector<HardwareErrorRise> rises;
    // Handles the maps of both key types; name turns a key into the text for the report. A key
    // missing from the earlier snapshot is skipped, and a count that fell is no rise. Processor 3
    // going from 2 to 5 gives "CPU 3" with a rise of 3.
    const auto compare = [&](const QString& source, const auto& now, const auto& then, const auto& name) {
        for (const auto& [key, value] : now)
            if (const auto it = then.find(key); it != then.end() && value > it->second)
                rises.push_back({source, name(key), value - it->second});
    };
    compare(QStringLiteral("machine_check"), machineChecks, before.machineChecks,
            [](int p) { return QStringLiteral("CPU %1").arg(p); });
    const auto same = [](const QString& s) { return s; };
    compare(QStringLiteral("edac_corrected"), edacCorrected, before.edacCorrected, same);
    compare(QStringLiteral("edac_uncorrected"), edacUncorrected, before.edacUncorrected, same);
    if (kernelLogLines && before.kernelLogLines && *kernelLogLines > *before.kernelLogLines)
        rises.push_back({QStringLiteral("kernel_log"), QString(), *kernelLogLines - *before.kernelLogLines});
    return rises;
}

} // namespace kw
