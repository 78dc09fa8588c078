// libFuzzer entry: one input is one references file as a server might send it. Whatever
// the bytes, the reader takes them whole or refuses them with its error, and placing a
// result in what it took neither crashes nor leaks. Run from the build folder, e.g.
//   references/fuzz/references_fuzz -max_total_time=60 -max_len=65536 ../references/fuzz/corpus
#include "references/ReferenceFile.h"
#include "references/ReferenceText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        kw::ReferenceOutcome outcome;
        outcome.data = kw::ReferenceFile::Parse(bytes);
        for (const std::int32_t score : {-2000, 0, 5000, 100'000'000})
            (void)outcome.data->PercentileOf(score);
        const QString model = outcome.data->models.isEmpty() ? QString() : outcome.data->models.front().model;
        (void)kw::ReferenceText::Describe(outcome, model, {{QStringLiteral("Bestwert"), 5000}});
    } catch (const kw::EReferences&) {}
    return 0;
}
