// What the collector records of one message: a result taken from the attachment
// "Ergebnis.bh", or the reason it was rejected together with the whole message.
#pragma once

#include "collector/RawMessage.h"
#include "collector/ReportCheck.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace kw {

struct Submission {

    QString key;          // Message-ID, or "sha256:" and the digest of the message
    QDateTime receivedAt; // UTC
    bool accepted = false;
    QString reason;     // why it was rejected; empty when accepted
    QString nickname;   // From's display name, decoded
    QString address;    // From's address
    QDateTime mailDate; // the Date header in UTC; invalid when missing
    std::int32_t clockMHz = 0;
    std::int32_t score = 0;
    QByteArray attachment; // accepted: the attachment's bytes
    // The report "Bericht.json" beside the record checked, and what it told; not checked and
    // without a note when there is none.
    ReportCheck check;
    QByteArray report; // accepted: the report as sent, when it reads as one
    // Why it was rejected, as a stable code for machines (the HTTP answer); empty when accepted.
    QString reasonCode;
    QByteArray raw;     // rejected: the message (cut at the size limit)
    qint64 rawSize = 0; // rejected: the whole message's size; accepted: the attachment's

    // Never throws: whatever the bytes are, the outcome is a submission to record.
    static Submission FromMessage(const RawMessage& message, const QDateTime& receivedAt);
};

} // namespace kw
