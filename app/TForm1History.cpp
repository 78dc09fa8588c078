// Every run of the window goes into the history, beside result.bh and its best rule.
#include "app/TForm1.h"

#include "bench/PictureFingerprint.h"
#include "history/HistoryError.h"
#include "history/HistoryFile.h"
#include "history/SessionEntry.h"
#include "platform/Version.h"
#include "platform/linux/MachineFiles.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TImage.h"

namespace kw {

void TForm1::RecordInHistory()
{
    if (services_.historyFolder.isEmpty())
        return;
    HistoryEntry entry;
    entry.time = QDateTime::currentDateTimeUtc();
    entry.source = HistoryEntry::Source::Window;
    // The window shows any picture it draws; the history notes whether it was the exact one.
    const bool exact = PictureFingerprint::Of(Image1->Picture().Image()) == PictureFingerprint::Benchmark();
    entry.runs = {{RunEnd - RunStart, LastScore, exact, RunProcessor}};
    const BuildInfo build = BuildInfo::ThisProgram();
    entry.conditions =
        SessionEntry::ConditionsOf(MachineState::Read(services_.systemRoot), build, QStringLiteral(KW_VERSION),
                                   MachineFiles::KernelRelease(services_.systemRoot));
    entry.conditions.clockMHz = ClockMHz;
    entry.optimized = build.optimized;
    entry.sanitized = build.sanitized;
    try {
        HistoryFile(services_.historyFolder).Append(entry);
    } catch (const HistoryError& e) {
        ShowMessage(e.Message());
    }
}

} // namespace kw
