// The collector at scale: makes a deterministic mailbox of N result mails (long processor
// names as real machines report them, many senders, a few with many mails, some broken
// messages), imports it with the real kringelwert-sammler into SQLite and into a throw-away
// PostgreSQL server, and writes the ranking's page set from each. Reports wall time, the
// peak memory of each run of the program (its own, not the server's), and the page set's
// number of files and largest file. A developer's tool, not a test; see docs/collector.md.
//
//   build/tools/kw_bench_collector N [sqlite|postgresql|both] [FOLDER]
// A mailbox already in FOLDER is used as it is (the corpus of 1e6 takes a quarter of an hour).
#include "PostgresServer.h"
#include "ResultMail.h"

#include "store/ResultFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <random>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kw {
namespace {

// Processor names as /proc/cpuinfo gives them, with the clock rate (MHz) such a machine
// measures and its points per MHz, roughly.
struct Model {
    const char* name;
    int mhz;
    double perMHz;
};
const Model Models[] = {
    {"Intel(R) Core(TM) i9-13900K CPU @ 3.00GHz", 5500, 4.3},
    {"Intel(R) Core(TM) i7-12700K CPU @ 3.60GHz", 4900, 4.2},
    {"13th Gen Intel(R) Core(TM) i5-13600K", 5100, 4.2},
    {"12th Gen Intel(R) Core(TM) i7-1260P", 4700, 4.0},
    {"11th Gen Intel(R) Core(TM) i7-1185G7 @ 3.00GHz", 4800, 3.9},
    {"Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz", 4700, 3.7},
    {"Intel(R) Core(TM) i5-6500 CPU @ 3.20GHz", 3600, 3.6},
    {"Intel(R) Core(TM) i7-4770 CPU @ 3.40GHz", 3900, 3.4},
    {"Intel(R) Core(TM)2 Quad CPU    Q9550  @ 2.83GHz", 2830, 2.6},
    {"Intel(R) Pentium(R) CPU G4560 @ 3.50GHz", 3500, 3.5},
    {"Intel(R) Celeron(R) N4020 CPU @ 1.10GHz", 2800, 2.8},
    {"Intel(R) Xeon(R) CPU E5-2690 v4 @ 2.60GHz", 3500, 3.5},
    {"Intel(R) Xeon(R) Platinum 8480+", 3800, 4.1},
    {"Intel(R) Xeon(R) Gold 6348 CPU @ 2.60GHz", 3500, 3.8},
    {"Intel(R) Core(TM) Ultra 7 155H", 4800, 4.1},
    {"AMD Ryzen 9 7950X3D 16-Core Processor", 5700, 4.4},
    {"AMD Ryzen 7 5800X 8-Core Processor", 4700, 4.1},
    {"AMD Ryzen 5 3600 6-Core Processor", 4200, 3.8},
    {"AMD Ryzen 7 PRO 4750U with Radeon Graphics", 4100, 3.7},
    {"AMD Ryzen Threadripper PRO 5995WX 64-Cores", 4500, 4.1},
    {"AMD Ryzen 9 5900HX with Radeon Graphics", 4600, 4.1},
    {"AMD EPYC 7763 64-Core Processor", 3500, 4.0},
    {"AMD EPYC 9654 96-Core Processor", 3700, 4.3},
    {"AMD FX(tm)-8350 Eight-Core Processor", 4000, 2.4},
    {"AMD Phenom(tm) II X6 1090T Processor", 3200, 2.9},
    {"AMD Athlon(tm) II X2 250 Processor", 3000, 2.8},
    {"AMD A10-7850K Radeon R7, 12 Compute Cores 4C+8G", 3700, 2.5},
    {"AMD Athlon(tm) 64 X2 Dual Core Processor 5000+", 2600, 2.6},
};

const char* const FirstNames[] = {"Anna",  "Jürgen", "Bernd",   "Carla", "Dörte", "Emil",   "Fatma", "Günther",
                                  "Hanne", "Ilse",   "Jörg",    "Kai",   "Lena",  "Mehmet", "Nora",  "Otto",
                                  "Paula", "Quirin", "Rüdiger", "Sören", "Tanja", "Uwe",    "Vera",  "Wolfgang"};
const char* const LastNames[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber",   "Meyer",     "Wagner",
                                 "Becker", "Schulz",  "Hoffmann",  "Schäfer", "Koch",    "Bauer",     "Richter",
                                 "Klein",  "Wolf",    "Schröder",  "Neumann", "Schwarz", "Zimmermann"};

// The same mailbox for the same N on every machine: one seeded generator, fixed dates and
// message identifiers.
qint64 WriteCorpus(const QString& path, int count)
{
    std::mt19937_64 random(29);
    const auto below = [&](std::uint64_t n) { return int(random() % n); };
    const int senders = std::max(1, count / 3);
    const int heavy = std::min(senders, 20); // senders with many mails each
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    const QRegularExpression messageId(QStringLiteral("^Message-I[Dd]: .*$"), QRegularExpression::MultilineOption);
    const QRegularExpression date(QStringLiteral("^Date: .*$"), QRegularExpression::MultilineOption);
    int bad = 0;
    for (int i = 0; i < count; ++i) {
        const int sender = below(50) == 0 ? below(std::uint64_t(heavy)) : below(std::uint64_t(senders));
        // A sender keeps its name and machine; names repeat, as they do among strangers.
        std::mt19937_64 own(std::uint64_t(sender) * 7919 + 1);
        QByteArray nick =
            QByteArray(FirstNames[own() % std::size(FirstNames)]) + ' ' + LastNames[own() % std::size(LastNames)];
        if (own() % 3 == 0)
            nick += ' ' + QByteArray::number(int(own() % 100));
        const QByteArray address =
            "teilnehmer" + QByteArray::number(sender) + "@mail" + QByteArray::number(sender % 97) + ".example";
        const Model& model = Models[own() % std::size(Models)];
        const bool reports = own() % 10 < 7;
        const int clock = model.mhz - below(400);
        const int score = int(clock * model.perMHz * (0.85 + 0.15 * below(1000) / 1000.0));
        test::ResultMail result;
        result.nick = nick;
        result.address = address;
        result.attachment = ResultFile::Scramble(ResultFile::Record(clock, score)) + "\r\n";
        // One message in two hundred is broken: no result, a record that does not decode, or
        // an attachment under another name.
        if (below(200) == 0) {
            ++bad;
            switch (below(3)) {
            case 0:
                result.attachment.reset();
                break;
            case 1:
                result.attachment = ResultFile::Scramble("4000;kaputt;") + "\r\n";
                break;
            default:
                result.fileName = "ergebnis.txt";
            }
        } else if (reports) {
            result.report = QJsonDocument(test::Report(clock, score, QString::fromLatin1(model.name), score * 3))
                                .toJson(QJsonDocument::Compact);
        }
        QString mail = QString::fromUtf8(result.Compose());
        mail.replace(messageId, QStringLiteral("Message-ID: <bench-%1@kringelwert.example>").arg(i));
        mail.replace(date, QStringLiteral("Date: Tue, 15 Dec 2026 12:00:00 +0000"));
        QByteArray bytes = mail.toUtf8();
        // mbox: a body line starting with "From " is quoted.
        bytes.replace("\nFrom ", "\n>From ");
        const QByteArray separator = "From bench@kringelwert.example Tue Dec 15 12:00:00 2026\n";
        if (file.write(separator) != separator.size() || file.write(bytes) != bytes.size() || file.write("\n") != 1)
            return -1;
    }
    if (!file.flush())
        return -1;
    std::printf("corpus: %d messages, %d senders (%d of them with many mails), %d broken, %.1f MB\n", count, senders,
                heavy, bad, double(file.size()) / 1e6);
    return file.size();
}

struct Measured {
    int code = -1;
    double seconds = 0;
    double cpuSeconds = 0; // user and system: on a shared machine nearer the truth than the wall
    double peakMB = 0;
};

// The program as a child of its own, so that its peak memory is its alone.
Measured Execute(const QStringList& arguments)
{
    QList<QByteArray> encoded{QFile::encodeName(QStringLiteral(KW_COLLECTOR_PROGRAM))};
    for (const QString& a : arguments)
        encoded << a.toUtf8();
    QList<char*> argv;
    for (QByteArray& a : encoded)
        argv << a.data();
    argv << nullptr;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Measured m;
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid)
        return m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m.peakMB = double(usage.ru_maxrss) / 1024.0;
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    m.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return m;
}

void Measure(const QString& name, const QStringList& database, const QString& mailbox, int count, const QString& folder)
{
    const Measured import = Execute(database + QStringList{QStringLiteral("importieren"), mailbox});
    std::printf("%s: import %.1f s (%.3f ms per message; CPU %.1f s, %.3f ms), peak %.0f MB, exit %d\n",
                qPrintable(name), import.seconds, 1000.0 * import.seconds / count, import.cpuSeconds,
                1000.0 * import.cpuSeconds / count, import.peakMB, import.code);
    const QString pages = folder + QLatin1Char('/') + name;
    QDir(pages).removeRecursively();
    QDir().mkpath(pages);
    const QString index = pages + QStringLiteral("/index.html");
    const Measured html = Execute(database + QStringList{QStringLiteral("rangliste"), QStringLiteral("--html"), index});
    qint64 largest = 0, total = 0;
    const QFileInfoList files = QDir(pages).entryInfoList(QDir::Files);
    for (const QFileInfo& f : files) {
        largest = std::max(largest, f.size());
        total += f.size();
    }
    std::printf("%s: pages %.1f s (CPU %.1f s), peak %.0f MB, %lld files, largest %.0f KB, all %.1f MB, exit %d\n",
                qPrintable(name), html.seconds, html.cpuSeconds, html.peakMB, qlonglong(files.size()),
                double(largest) / 1000, double(total) / 1e6, html.code);
    // As the package's timer writes it: with the same ranking as JSON and CSV beside the pages.
    const Measured full =
        Execute(database
                + QStringList{QStringLiteral("rangliste"), QStringLiteral("--html"), index,
                              QStringLiteral("--json-datei"), pages + QStringLiteral("/rangliste.json"),
                              QStringLiteral("--csv-datei"), pages + QStringLiteral("/rangliste.csv")});
    std::printf("%s: pages with JSON and CSV %.1f s (CPU %.1f s), peak %.0f MB, JSON %.1f MB, exit %d\n",
                qPrintable(name), full.seconds, full.cpuSeconds, full.peakMB,
                double(QFileInfo(pages + QStringLiteral("/rangliste.json")).size()) / 1e6, full.code);
    std::fflush(stdout);
}

} // namespace
} // namespace kw

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool ok = false;
    const int count = args.value(0).toInt(&ok);
    const QString which = args.value(1, QStringLiteral("both"));
    if (!ok || count <= 0 || !QStringList{"sqlite", "postgresql", "both"}.contains(which)) {
        std::fprintf(stderr, "usage: kw_bench_collector N [sqlite|postgresql|both] [FOLDER]\n");
        return 64;
    }
    QTemporaryDir temp;
    const QString folder = args.size() > 2 ? args[2] : temp.path();
    QDir().mkpath(folder);
    const QString mailbox = folder + QStringLiteral("/ergebnisse.mbox");
    const auto start = std::chrono::steady_clock::now();
    // A mailbox of an earlier run in FOLDER is kept: the same N makes the same mailbox.
    if (QFile::exists(mailbox))
        std::printf("corpus: %s of an earlier run, %.1f MB\n", qPrintable(mailbox),
                    double(QFileInfo(mailbox).size()) / 1e6);
    else if (kw::WriteCorpus(mailbox, count) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(mailbox));
        return 73;
    }
    std::printf("corpus ready in %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::fflush(stdout);
    if (which != QLatin1String("postgresql")) {
        const QString db = folder + QStringLiteral("/ergebnisse.sqlite");
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(db + suffix);
        kw::Measure(QStringLiteral("sqlite"), {QStringLiteral("--datenbank"), db}, mailbox, count, folder);
    }
    if (which != QLatin1String("sqlite")) {
        kw::test::PostgresServer server;
        if (const QString why = server.Start(); !why.isEmpty()) {
            std::printf("postgresql: not measured, %s\n", qPrintable(why));
            return 0;
        }
        QString why;
        const QString connection = server.CreateDatabase(&why);
        if (connection.isEmpty()) {
            std::printf("postgresql: not measured, %s\n", qPrintable(why));
            return 0;
        }
        kw::Measure(QStringLiteral("postgresql"), {QStringLiteral("--postgresql"), connection}, mailbox, count, folder);
    }
    return 0;
}
