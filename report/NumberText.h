// Numbers for people, in one place: the user's region, which the language's choice sets as
// the default locale (German, the program's own, where nothing chose one). The collector's page, which is German whatever the process's
// language, asks for German by name.
#pragma once

#include <QLocale>
#include <QString>

namespace kw {

struct NumberText {
    // The locale of numbers shown to people.
    static QLocale Shown();
    // German, for a document that is German by design.
    static const QLocale& German();

    // A fixed number of decimals, without group separators ("1234,50").
    static QString Decimal(double value, int decimals);
};

} // namespace kw
