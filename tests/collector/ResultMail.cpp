/*
 * Builds the input of the collector's tests: scrambled record bytes, a JSON report and a complete
 * mail, made through the program's own ResultFile, ReportWriter and MailComposer. Compose fills
 * the MAPI structures with pointers into its own locals and the ResultMail's members, so all of
 * these have to stay alive and unchanged until MailComposer::Compose returns.
 */
#include "ResultMail.h"

#include "bench/PictureFingerprint.h"
#include "mail/MailComposer.h"
#include "mail/MapiMessage.h"
#include "platform/Version.h"
#include "report/ReportFormat.h"
#include "report/ReportWriter.h"
#include "store/ResultFile.h"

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
    // The requested score comes last and is the higher of the two: 7777 gives run 1 with 7700
    // points and run 2 with 7777. The index is taken before the push, hence the + 1.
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
    // Nothing here creates the files under /tmp; their bytes go to the composer in `contents`, in
    // the same order as these entries.
    MapiFileDesc files[2] = {{0, 0, MapiNoPosition, "/tmp/result.bh", fileName.constData(), nullptr},
                             {0, 0, MapiNoPosition, "/tmp/Bericht.json", ReportFormat::ReportAttachment, nullptr}};
    QList<QByteArray> contents;
    if (attachment)
        contents << *attachment;
    // A report without a record is left out, since it would become the first content while
    // files[0] names the record.
    if (attachment && report)
        contents << *report;
    // The subject is passed a second time as the note text. The file count follows `contents`, so
    // with no attachment the unused `files` entries are not announced.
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

} // namespace kw::test
