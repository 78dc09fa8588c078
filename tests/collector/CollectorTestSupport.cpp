#include "CollectorTestSupport.h"

#include "PostgresServer.h"

#include "bench/PictureFingerprint.h"
#include "collector/CollectorCommand.h"
#include "mail/MailComposer.h"
#include "mail/MapiMessage.h"
#include "platform/Version.h"
#include "report/ReportFormat.h"
#include "report/ReportWriter.h"
#include "store/ResultFile.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace kw::test {

QByteArray ResultBytes(std::int32_t clockMHz, std::int32_t score)
{
    return ResultFile::Scramble(ResultFile::Record(clockMHz, score)) + "\r\n";
}

QJsonObject Report(std::int32_t clockMHz, std::int32_t score, const QString& model, std::int32_t allCoreScore)
{
    // Written by the program's own writer, so that these reports cannot drift from the real ones.
    SessionResult session;
    session.machine.processorModel = model;
    session.machine.virtualMachine = false;
    session.clockBeforeMHz = clockMHz - 6;
    session.clockAfterMHz = clockMHz;
    for (const std::int32_t points : {score - 77, score}) {
        RunRecord run;
        run.index = int(session.runs.size()) + 1;
        run.score = points;
        run.valid = true;
        run.fingerprint = PictureFingerprint::Benchmark();
        session.runs.push_back(run);
    }
    AllCoreRecord allCore;
    allCore.threads = 4;
    allCore.score = allCoreScore;
    session.allCore = allCore;
    BuildInfo build;
    build.type = QStringLiteral("Release");
    build.optimized = true;
    const QByteArray json =
        ReportWriter::Json(session, QStringLiteral(KW_VERSION), PictureFingerprint::Benchmark(), build);
    return QJsonDocument::fromJson(json).object();
}

QByteArray ResultMail::Compose() const
{
    const QByteArray subject = ReportFormat::MailSubject;
    const QByteArray collector = "ergebnisse@example.org";
    MapiRecipDesc originator{0, MAPI_ORIG, nick.constData(), address.constData(), 0, nullptr};
    MapiRecipDesc recipient{0, MAPI_TO, "Kringelwert-Auswertung", collector.constData(), 0, nullptr};
    MapiFileDesc files[2] = {{0, 0, MapiNoPosition, "/tmp/result.bh", fileName.constData(), nullptr},
                             {0, 0, MapiNoPosition, "/tmp/Bericht.json", ReportFormat::ReportAttachment, nullptr}};
    QList<QByteArray> contents;
    if (attachment)
        contents << *attachment;
    if (attachment && report)
        contents << *report;
    const MapiMessage message{0,
                              subject.constData(),
                              subject.constData(),
                              nullptr,
                              nullptr,
                              nullptr,
                              0,
                              &originator,
                              1,
                              &recipient,
                              std::uint32_t(contents.size()),
                              contents.isEmpty() ? nullptr : files};
    return MailComposer::Compose(message, contents);
}

QString CommandResult::Describe() const
{
    return QStringLiteral("exit %1\n--- out ---\n%2--- err ---\n%3")
        .arg(code)
        .arg(QString::fromUtf8(out.left(4000)), QString::fromUtf8(err));
}

std::string BackendName(Backend backend)
{
    return backend == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

QString TestDatabase::Prepare(Backend backend)
{
    if (!temp_.isValid())
        return QStringLiteral("no temporary folder");
    backend_ = backend;
    if (backend == Backend::SQLite) {
        arguments_ = QStringList{QStringLiteral("--datenbank"), SqliteFile()};
        return QString();
    }
    QString why;
    PostgresServer* server = SharedPostgresServer(&why);
    if (!server)
        return QStringLiteral("no PostgreSQL server could be started: ") + why;
    const QString connection = server->CreateDatabase(&why);
    if (connection.isEmpty())
        return QStringLiteral("no PostgreSQL test database: ") + why;
    arguments_ = QStringList{QStringLiteral("--postgresql"), connection};
    return QString();
}

bool TestDatabase::Connect(const QString& name) const
{
    if (backend_ == Backend::SQLite) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(SqliteFile());
        return db.open();
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    for (const QString& pair : arguments_.value(1).split(QLatin1Char(' '))) {
        const QString value = pair.section(QLatin1Char('='), 1);
        if (pair.startsWith(QLatin1String("host=")))
            db.setHostName(value);
        else if (pair.startsWith(QLatin1String("user=")))
            db.setUserName(value);
        else if (pair.startsWith(QLatin1String("dbname=")))
            db.setDatabaseName(value);
    }
    return db.open();
}

CommandResult RunCollector(const QStringList& arguments, const QByteArray& input, std::chrono::milliseconds busyTimeout,
                           bool outIsTerminal)
{
    QByteArray in = input;
    QBuffer inBuffer(&in);
    CommandResult result;
    QBuffer outBuffer(&result.out);
    QBuffer errBuffer(&result.err);
    inBuffer.open(QIODevice::ReadOnly);
    outBuffer.open(QIODevice::WriteOnly);
    errBuffer.open(QIODevice::WriteOnly);

    CollectorContext context;
    context.in = &inBuffer;
    context.out = &outBuffer;
    context.err = &errBuffer;
    context.busyTimeout = busyTimeout;
    context.outIsTerminal = outIsTerminal;
    result.code = CollectorCommand::Run(QStringList{QStringLiteral("kringelwert-sammler")} + arguments, context);
    return result;
}

CommandResult CreateDatabase(const QStringList& databaseArguments)
{
    QTemporaryDir temp;
    QFile empty(temp.filePath(QStringLiteral("leer.mbox")));
    if (!temp.isValid() || !empty.open(QIODevice::WriteOnly))
        return CommandResult{};
    empty.close();
    return RunCollector(databaseArguments + QStringList{QStringLiteral("importieren"), empty.fileName()});
}

QString CollectorProgram()
{
    return QStringLiteral(KW_COLLECTOR_PROGRAM);
}

} // namespace kw::test
