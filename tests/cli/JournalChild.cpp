// A stability test with a journal on the small picture and the real clock, for the
// journal's test to kill in the middle: kw_journal_child ROOT JOURNAL.
#include "SmallStability.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    kw::DetachedWorkingDirectory workingDirectory(args[1]);
    QElapsedTimer timer;
    timer.start();
    const kw::HeadlessServices services =
        kw::SmallStabilityServices(workingDirectory, args[1], [&timer] { return std::int64_t(timer.elapsed()); });
    QFile outFile;
    QFile errFile;
    outFile.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    errFile.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    kw::TextOutput out(&outFile);
    kw::TextOutput err(&errFile);
    return kw::HeadlessCommand::Run(
        {"kringelwert", "--dauertest=60s", "--einzeln", "--je-prozessor=1s", "--protokoll=" + args[2]}, services, 2,
        out, err);
}
