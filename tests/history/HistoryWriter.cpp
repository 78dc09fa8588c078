// A writer process for the history tests: appends COUNT entries (0: until killed) to the
// history in FOLDER, each scored TAG * 100000 + its index.
#include "history/HistoryFile.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fputs("usage: kw_history_writer FOLDER COUNT TAG\n", stderr);
        return 2;
    }
    const kw::HistoryFile file(args[1]);
    const int count = args[2].toInt();
    const int tag = args[3].toInt();
    for (int i = 0; count == 0 || i < count; ++i) {
        kw::HistoryEntry entry;
        entry.time = QDateTime::currentDateTimeUtc();
        entry.runs = {{1000, tag * 100000 + i, true}};
        entry.conditions.processorModel = QStringLiteral("Writer %1").arg(tag);
        file.Append(entry);
        if (i == 0) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
    return 0;
}
