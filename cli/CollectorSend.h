// --senden over HTTPS: the way a send goes (the collector's address, or mail), chosen once
// before anything is measured, and the result mail composed as the mail program would get
// it and posted to the collector, its answer told on the terminal.
#pragma once

#include "cli/HistoryCommand.h"
#include "cli/SendOptions.h"
#include "platform/TextOutput.h"
#include "submission/SubmissionAnswer.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace kw {

class CollectorSend {
    Q_DECLARE_TR_FUNCTIONS(CollectorSend)

public:
    // Sets services.submission when the send goes over HTTPS (--sammler, else the default
    // address, unless mail was chosen; `send` null: nothing is sent) and services.authorities
    // from `authorityFile` (--ca-zertifikat, empty: none). Returns why neither can be used
    // (German, one sentence); empty when they can.
    static QString Choose(const SendOptions* send, const QString& authorityFile, const QString& version,
                          HistoryServices& services);

    // Composes the result mail as ResultMail sends it and posts it; the answer told on
    // `err`. None when the mail could not be composed (the reason told).
    static std::optional<SubmissionAnswer> Send(const QByteArray& record, const QByteArray& report,
                                                const SendOptions& options, const SubmissionSettings& settings,
                                                TextOutput& err);

    // Keeps a delivered answer with the history's entry of that time. False (the reason
    // told) when the history could not be rewritten; true when there is nothing to keep.
    static bool Keep(const SubmissionAnswer& answer, const QDateTime& entryTime, const HistoryServices& services,
                     TextOutput& err);

    // The summary ResultMail writes, its first line (the mail's recipient) replaced by the
    // collector's address.
    static QString Summary(const QString& mailSummary, const SendOptions& options, const SubmissionSettings& settings);
};

} // namespace kw
