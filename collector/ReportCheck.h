// What the collector can check of the JSON report (ReportFormat::ReportAttachment) the command line sends
// beside the result file: the exact picture, the figures of the record, a known program.
// A client-side result can always be forged; a report that checks out only earns the mark
// "geprüft", and one that does not never costs the result its place.
#pragma once

#include "report/ReportReader.h"
#include "store/ResultRecord.h"

#include <QByteArray>
#include "language/Language.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kw {

struct ReportCheck {
    bool checked = false;                // "geprüft"
    bool readable = false;               // the JSON reads as a report of a known format
    QString note;                        // why not, in German (stored so); empty when checked
    QString processorModel;              // cleaned; empty when unknown or the report failed
    std::optional<std::int32_t> allCore; // the multi-core score, from a report that agrees

    // Checks `json` against the record it came with. `ownVersion` is the collector's.
    static ReportCheck Of(const QByteArray& json, const StoredResult& record, const QString& ownVersion);

    // A stored note for a reader: in a chosen language (the page), or in the process's.
    static QString NoteIn(Language language, const QString& note);
    static QString NoteShown(const QString& note);

private:
    static ReportCheck Checked(const ReadReport& report, const StoredResult& record, const QString& ownVersion);
};

} // namespace kw
