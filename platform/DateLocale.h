// The locale dates and times are shown to people in. Numbers follow QLocale's default; dates may
// follow another region (LC_TIME apart from LC_NUMERIC), and QLocale has only the one default, so
// the date locale is kept here beside it. Set once at start by the language's choice; without a
// choice it is the default locale.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace kw {

class DateLocale {
public:
    static QLocale Get();
    // Nothing: dates follow the default locale again.
    static void Set(const std::optional<QLocale>& locale);

    // A moment in the short form of the date locale, in the time zone it carries.
    static QString Short(const QDateTime& time);
};

} // namespace kw
