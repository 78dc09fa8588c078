// Opening the history dialog: read the history, fill the table, paint the chart and the
// visible rows once. Prints wall and CPU milliseconds of each of five openings.
#include "historyview/HistoryDialog.h"
#include "historyview/HistoryTableModel.h"
#include "platform/widgets/TApplication.h"

#include <QElapsedTimer>
#include <QPixmap>

#include <cstdio>
#include <ctime>

int main(int argc, char** argv)
{
    kw::TApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kw_bench_history_dialog FOLDER\n");
        return 64;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer wall;
        const std::clock_t cpu = std::clock();
        wall.start();
        kw::HistoryDialog dialog(folder, {});
        dialog.show();
        dialog.Load();
        (void)dialog.grab(); // one full paint: chart and visible rows
        const double cpuMs = 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC;
        std::printf("opening %d: wall %.0f ms, cpu %.0f ms, %d entries\n", round + 1, double(wall.nsecsElapsed()) / 1e6,
                    cpuMs, dialog.Model().rowCount());
    }
    return 0;
}
