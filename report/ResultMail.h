// --senden and the window's history: the result mail of a measurement. It carries the best valid
// run as the window's mail carries it (the bytes of result.bh, named "Ergebnis.bh") and
// the JSON report as "Bericht.json", and goes through the same MailTransport.
#pragma once

#include "mail/MailTransport.h"
#include "mail/OutgoingMail.h"
#include "report/SessionResult.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <optional>

namespace kw {

class ResultMail {
    Q_DECLARE_TR_FUNCTIONS(ResultMail)

public:
    // The best valid run's record as the window would attach it: the score with the
    // clock rate measured after the runs, the pair --save writes. Nothing without a
    // valid run or with any wrong picture: a wrong picture is never sent.
    static std::optional<QByteArray> Record(const SessionResult& result);

    // What is sent, for the terminal: recipient, processor model and figures, never the
    // host name.
    static QString Summary(const SessionResult& result, const MailSender& sender);

    // Hands the mail to the transport. Returns an empty text when the mail program took
    // it, otherwise the German reason (MailFailureText, the mail program's last lines among it).
    static QString Send(const QByteArray& record, const QByteArray& report, const MailSender& sender,
                        MailTransport& transport);
};

} // namespace kw
