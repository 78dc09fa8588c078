// Why a message was rejected, as the database keeps it: a code and its values, the same
// whichever language the delivering process spoke, put into words where it is shown. A
// reason's text in German or English (as rows before the codes kept it, and as the message's
// check gives it) is read back into its code; a text the collector does not know stays text.
#pragma once

#include "language/Language.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace kw {

class RejectionReason {
    Q_DECLARE_TR_FUNCTIONS(RejectionReason)

public:
    // "oversized", "no-sender", …; "text" for a text of no known kind (its one value).
    QString code;
    QStringList values;

    // The code of a reason's text in German or English.
    static RejectionReason FromText(const QString& text);
    // What the database keeps: a JSON array, the code and then the values.
    QString Stored() const;
    // Read from the database; a value that is no stored code (a database not yet upgraded)
    // is taken as text.
    static RejectionReason FromStored(const QString& stored);

    // In the process's language, and in a chosen one.
    QString Text() const;
    QString TextIn(Language language) const;
};

} // namespace kw
