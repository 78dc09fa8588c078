// Result mails as the program sends them, made by its own composer: for the collector's
// tests and its benchmark (tools/).
#pragma once

#include "report/ReportFormat.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace kw::test {

// What result.bh holds for the pair.
QByteArray ResultBytes(std::int32_t clockMHz, std::int32_t score);

// The command line's JSON report, as its writer makes it, for the record `clockMHz` / `score`,
// from two valid runs and a multi-core run of 4 threads at `allCoreScore`, on a machine that
// names `model` and is no virtual machine.
QJsonObject Report(std::int32_t clockMHz, std::int32_t score, const QString& model, std::int32_t allCoreScore);

struct ResultMail {
    QByteArray nick = "Jürgen";
    QByteArray address = "juergen@example.com";
    QByteArray fileName = ReportFormat::RecordAttachment;
    std::optional<QByteArray> attachment = ResultBytes(2096, 7777);
    std::optional<QByteArray> report; // the command line's Bericht.json, sent after the record

    // The mail as the window hands it to sendmail (with a fresh Message-ID).
    QByteArray Compose() const;
};

} // namespace kw::test
