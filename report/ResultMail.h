// The result mail. --senden and the window's history send a measurement's: the best valid
// run as the window's mail carries it (the bytes of result.bh, named "Ergebnis.bh") and
// the JSON report as "Bericht.json". Every result mail, the window's own included, is
// built in one place (Hand) and goes through a MailTransport.
#pragma once

#include "mail/MailTransport.h"
#include "report/SessionResult.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kw {

// Who sends: the nick and the address as SenderAddress::Parse gives it back.
struct ResultSender {
    QString nick;
    QString address;
};

// A mail as the transport takes it: texts, sender and recipient, the files to attach.
struct OutgoingMail {
    struct File {
        QString path;
        QString name; // as the recipient sees it
    };
    QString subject;
    QString note;
    ResultSender from;
    QString toName;
    QString toAddress;
    std::vector<File> files;
};

class ResultMail {
    Q_DECLARE_TR_FUNCTIONS(ResultMail)

public:
    // The best valid run's record as the window would attach it: the score with the
    // clock rate measured after the runs, the pair --save writes. Nothing without a
    // valid run or with any wrong picture: a wrong picture is never sent.
    static std::optional<QByteArray> Record(const SessionResult& result);

    // What is sent, for the terminal: recipient, processor model and figures, never the
    // host name.
    static QString Summary(const SessionResult& result, const ResultSender& sender);

    // Hands the mail to the transport. Returns an empty text when the mail program took
    // it, otherwise the German reason (MailFailureText, the mail program's last lines among it).
    static QString Send(const QByteArray& record, const QByteArray& report, const ResultSender& sender,
                        MailTransport& transport);

    // Builds the mail's descriptors and hands it to the transport; returns the transport's
    // code. `window` and `flags` as MAPISendMail takes them.
    static std::uint32_t Hand(const OutgoingMail& mail, MailTransport& transport, std::uintptr_t window = 0,
                              std::uint32_t flags = 0);
};

} // namespace kw
