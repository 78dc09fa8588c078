// The way the window sends, as the user chose it and the window remembers it per user: the
// collector's address (none typed: the default, from KRINGELWERT_SAMMLER or the build)
// and whether to mail instead. Kept in a small settings file of the user's.
#pragma once

#include <QString>

namespace kw {

struct SubmissionChoice {
    QString address;     // https://…; empty: mail
    bool byMail = false; // mail even where an address is set

    bool Https() const { return !byMail && !address.isEmpty(); }

    // The choice kept in `settingsFile`; where none is kept, the default address. An empty
    // file name keeps nothing.
    static SubmissionChoice Load(const QString& settingsFile, const QString& defaultAddress);
    // False when the file could not be written.
    bool Save(const QString& settingsFile) const;
    // $XDG_CONFIG_HOME/kringelwert/kringelwert.conf, or ~/.config/…; empty without either.
    static QString DefaultSettingsFile();
};

} // namespace kw
