// The published ranking as a set of files: the first page at the path the operator names,
// the further pages numbered beside it (index.html, index-2.html, …), and the CSV and JSON
// it links to. The set is replaced as a whole: every file is written aside first, then the
// linked files, the further pages and the first page last are renamed into place, and only
// then are the pages of a larger earlier set removed. A reader never follows a link to a
// file that is missing, and a set that cannot be written completely leaves the old one.
#pragma once

#include "collector/RankingReport.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

namespace kw {

class RankingPageSet {
    Q_DECLARE_TR_FUNCTIONS(RankingPageSet)

public:
    // The file of page `page` (from 1) of the set whose first page is `first`.
    static QString PagePath(const QString& first, int page);

    struct Failure {
        QString path;
        QString why;
    };
    // `refusal` answers why a path must not be written (empty when it may).
    static std::optional<Failure> Write(const RankingReport& report, const QString& first, const QString& csvFile,
                                        const QString& jsonFile, const std::function<QString(const QString&)>& refusal);
};

} // namespace kw
