// The command line of kringelwert-sammler: parses the arguments, runs one
// subcommand and answers with a sysexits code. Everything it touches from
// outside (streams, environment, data folder, clock) is passed in.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QIODevice>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace kw {

struct CollectorContext {
    QIODevice* in = nullptr;
    QIODevice* out = nullptr;
    QIODevice* err = nullptr;
    QProcessEnvironment environment;
    QString dataFolder; // the XDG data folder, e.g. ~/.local/share
    // The package's state folder when the program runs as its service user, else empty. Its
    // database is the default for everyone running as that user, whatever the environment says.
    QString serviceFolder;
    std::chrono::milliseconds busyTimeout = std::chrono::seconds(30);
    bool outIsTerminal = false; // a stored message is then shown with its control characters made visible
    bool errIsTerminal = false; // importieren then shows its progress on one line
    // The monotonic clock of the progress line.
    std::function<std::chrono::steady_clock::time_point()> steadyNow = [] { return std::chrono::steady_clock::now(); };
    // Runs on a thread of its own when a delivery outlives its deadline (--frist); the
    // program's one answers EX_TEMPFAIL and ends the process. Empty: no deadline.
    std::function<void()> deliveryExpired;
    // The same for http: the program's one answers 503 and ends the process.
    std::function<void()> answerExpired;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
};

class CollectorCommand {
    Q_DECLARE_TR_FUNCTIONS(CollectorCommand)

public:
    static constexpr const char* SqliteVariable = "KRINGELWERT_SAMMLER_DATENBANK";
    static constexpr const char* PostgresqlVariable = "KRINGELWERT_SAMMLER_POSTGRESQL";
    static constexpr const char* PagesVariable = "KRINGELWERT_SAMMLER_SEITEN";
    static constexpr const char* DefaultFile = "kringelwert-sammler/ergebnisse.sqlite";
    static constexpr const char* ServiceFile = "ergebnisse.sqlite";
    static constexpr int DefaultDeadlineSeconds = 120;
    static constexpr int HttpDeadlineSeconds = 30;

    // `arguments` include the program name first, as in argv.
    static int Run(const QStringList& arguments, const CollectorContext& context);
};

} // namespace kw
