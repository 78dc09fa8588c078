#include "ResultMail.h"

#include "bench/PictureFingerprint.h"
#include "mail/MailComposer.h"
#include "mail/MapiMessage.h"
#include "platform/Version.h"
#include "store/ResultFile.h"

#include <QJsonArray>

namespace kw::test {

QByteArray ResultBytes(std::int32_t clockMHz, std::int32_t score)
{
    return ResultFile::Scramble(ResultFile::Record(clockMHz, score)) + "\r\n";
}

QJsonObject Report(std::int32_t clockMHz, std::int32_t score, const QString& model, std::int32_t allCoreScore)
{
    const QString fingerprint = QString::fromLatin1(PictureFingerprint::Benchmark());
    const auto run = [&](int index, int points) {
        return QJsonObject{{"run", index}, {"score", points}, {"valid", true}, {"fingerprint", fingerprint}};
    };
    return QJsonObject{
        {"format", 2},
        {"program", "kringelwert"},
        {"version", QStringLiteral(KW_VERSION)},
        {"expected_fingerprint", fingerprint},
        {"environment",
         QJsonObject{{"processor_model", model}, {"virtual_machine", false}, {"warnings", QJsonArray{}}}},
        {"clock_mhz", QJsonObject{{"before", clockMHz - 6}, {"after", clockMHz}}},
        {"runs", QJsonArray{run(1, score - 77), run(2, score)}},
        {"all_core", QJsonObject{{"threads", 4}, {"score", allCoreScore}, {"valid", true}}},
        {"valid", true},
    };
}

QByteArray ResultMail::Compose() const
{
    const QByteArray subject = "Kringelwert-Ergebnis";
    const QByteArray collector = "ergebnisse@example.org";
    MapiRecipDesc originator{0, MAPI_ORIG, nick.constData(), address.constData(), 0, nullptr};
    MapiRecipDesc recipient{0, MAPI_TO, "Kringelwert-Auswertung", collector.constData(), 0, nullptr};
    MapiFileDesc files[2] = {{0, 0, MapiNoPosition, "/tmp/result.bh", fileName.constData(), nullptr},
                             {0, 0, MapiNoPosition, "/tmp/Bericht.json", "Bericht.json", nullptr}};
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

} // namespace kw::test
