// Where and how a result goes to a collector over HTTPS: the collector's address and the
// limits of the exchange. Without an address a result is mailed, as before.
#pragma once

#include "platform/network/BoundedHttp.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QString>

namespace kw {

struct SubmissionSettings {
    Q_DECLARE_TR_FUNCTIONS(SubmissionSettings)

public:
    // The environment variable that names the collector's address.
    static constexpr const char* AddressVariable = "KRINGELWERT_SAMMLER";
    // A collector answers in a few hundred bytes; more is no answer of one.
    static constexpr qint64 MaxAnswerBytes = 64 * 1024;

    QString address;  // https://…; empty: mail
    QString language; // "de" or "en", for the collector's words
    QString version;  // the program's, for User-Agent
    HttpLimits limits = DefaultLimits();

    static HttpLimits DefaultLimits();
    // The address set at build time (KW_SUBMISSION_URL); empty when none was.
    static QString BuiltIn();
    // KRINGELWERT_SAMMLER when set and not empty, else the built-in one.
    static QString Default(const QProcessEnvironment& environment);
    // Why the address is none a result may be sent to (German, without a full stop);
    // empty when it is one: an https:// address with a host, without user or password.
    // Only https: the nickname and the sender's address never cross the net in the clear.
    static QString AddressProblem(const QString& address);
    // The language of the process's translations, as the collector is asked to answer in.
    static QString ProcessLanguage();
};

} // namespace kw
