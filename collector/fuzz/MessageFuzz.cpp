// libFuzzer entry: one input is one message as the delivery pipe hands it over.
// Run from the build folder with the seeds in the tree, for example
//   collector/fuzz/collector_fuzz -max_total_time=60 -max_len=65536 ../collector/fuzz/corpus
#include "collector/MessageGuard.h"
#include "collector/RawMessage.h"
#include "collector/Submission.h"
#include "collector/TerminalText.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const kw::RawMessage raw = kw::RawMessage::FromBytes(bytes);
    const kw::Submission submission =
        kw::Submission::FromMessage(raw, QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()));
    // What a terminal would be shown of it, and the reason as text.
    (void)kw::TerminalText::Visible(submission.raw);
    (void)submission.reason.toUtf8();
    return 0;
}
