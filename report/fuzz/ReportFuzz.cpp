// libFuzzer entry: one input is a result mail's two attachments, the bytes of result.bh, a NUL,
// then the JSON report (without a NUL the whole input is the report). Run from the build folder
// with the seeds in the tree, for example
//   report/fuzz/report_fuzz -max_total_time=60 -max_len=65536 ../report/fuzz/corpus
#include "platform/Exceptions.h"
#include "report/ReportFormat.h"
#include "report/ReportReader.h"
#include "store/ResultRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray record = nul < 0 ? QByteArray() : bytes.left(nul);
    const QByteArray json = nul < 0 ? bytes : bytes.mid(nul + 1);
    try {
        (void)kw::ResultRecord::FromBytes(record);
    } catch (const kw::Exception&) {
        // A record that does not decode is refused with a clear error.
    }
    try {
        const kw::ReadReport report = kw::ReportReader::Read(json, QStringLiteral("Bericht.json"));
        // What the reader promises its callers.
        if (report.format < kw::ReportFormat::Oldest || report.format > kw::ReportFormat::Current)
            std::abort();
        if (report.allCore && report.allCore->threads && report.allCore->score)
            (void)(std::int64_t(*report.allCore->score) * *report.allCore->threads);
    } catch (const kw::ReportError&) {
        // Not a report of this program: the reader says so, which is all it owes.
    }
    return 0;
}
