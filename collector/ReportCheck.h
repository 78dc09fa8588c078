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
    bool checked = false;  // "geprüft"
    bool readable = false; // the JSON reads as a report of a known format
    QString note;          // why not, in German (stored so); empty when checked
    // The report as read, carried whole to what the collector keeps of it (the stored
    // columns); empty when the report failed. Its all-core run only where it agrees with
    // the record.
    ReadReport run;

    QString ProcessorModel() const;                   // cleaned; empty when unknown
    std::optional<std::int32_t> AllCoreScore() const; // the multi-core score

    // Checks `json` against the record it came with. `ownVersion` is the collector's.
    static ReportCheck Of(const QByteArray& json, const StoredResult& record, const QString& ownVersion);

    // A stored note for a reader: in a chosen language (the page), or in the process's.
    static QString NoteIn(Language language, const QString& note);
    static QString NoteShown(const QString& note);

private:
    static ReportCheck Checked(ReadReport report, const StoredResult& record, const QString& ownVersion);
};

} // namespace kw
