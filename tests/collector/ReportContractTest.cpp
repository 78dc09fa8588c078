// The contract between the command line and the collector: the report the writer produces
// for a scripted run (checked in, and proven to be the writer's own by the report tests)
// earns "geprüft" in the collector's check, and each way a report can differ from it
// (an older or a future format, a renamed or a missing key, a forged figure) gets its note.
#include "ScriptedReport.h"

#include "collector/ReportCheck.h"
#include "report/ReportFormat.h"
#include "platform/Version.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace kw {
namespace {

// Runs the collector's check on the checked-in report and on altered copies of it, against a
// record and a program version that stay the same throughout. The unaltered case and the truncated
// one pass raw bytes; the variations go through this function as JSON, are changed by their own
// lambda and are serialised again. Each variation names the exact note it expects, an empty one
// standing for a pass, and whether the processor model is still given. The report is parsed anew
// on each call, so no variation sees the change of another.
QJsonObject CheckedIn()
{
    return QJsonDocument::fromJson(test::CheckedInReport()).object();
}

// One key of an object inside the report renamed, or removed for an empty new name.
void Rename(QJsonObject& o, const QString& object, const QString& key, const QString& to)
{
    // A copy: toObject() does not give access into the report, so the change takes effect only
    // when `inner` is written back below. An empty `object` means the top level of the report
    // itself.
    QJsonObject inner = object.isEmpty() ? o : o[object].toObject();
    // take() removes the key as well as returning its value, so a removal is done here. Rename(o,
    // "", "valid", "") takes "valid" from the copy, inserts nothing and puts the copy back as the
    // whole report.
    const QJsonValue value = inner.take(key);
    if (!to.isEmpty())
        inner[to] = value;
    if (object.isEmpty())
        o = inner;
    else
        o[object] = inner;
}

// The same for every run.
void RenameInRuns(QJsonObject& o, const QString& key, const QString& to)
{
    // Array and runs are copies too: each run goes back into `runs` and then `runs` into the
    // report, or the renaming would be lost.
    QJsonArray runs = o["runs"].toArray();
    for (qsizetype i = 0; i < runs.size(); ++i) {
        QJsonObject run = runs[i].toObject();
        // The right side of an assignment is evaluated first since C++17, so the old key is gone
        // before run[to] makes its reference; the other way round the removal could shift the
        // entry the reference points to.
        run[to] = run.take(key);
        runs[i] = run;
    }
    o["runs"] = runs;
}

// The figures come from the script and not from the JSON, so a change to the report cannot move
// the values it is compared with.
StoredResult ScriptedRecord()
{
    return StoredResult{test::ScriptedClockMHz, test::ScriptedBestScore()};
}

TEST(ReportContract, TheWritersReportIsChecked)
{
    const ReportCheck check = ReportCheck::Of(test::CheckedInReport(), ScriptedRecord(), QStringLiteral(KW_VERSION));
    EXPECT_TRUE(check.checked) << check.note.toStdString();
    // The note is compared as well as the flag, as a passing report must carry no remark at all.
    EXPECT_EQ(check.note, QString());
    EXPECT_EQ(check.ProcessorModel(), QStringLiteral("AMD Ryzen 5 7600 6-Core Processor"));
    EXPECT_EQ(check.AllCoreScore(), test::ScriptedSession().allCore->score);
}

// An aggregate, so that the table below can list its cases in braces; `change` works on the parsed
// report in place.
struct Variation {
    const char* what;
    std::function<void(QJsonObject&)> change;
    const char* note; // empty: "geprüft"
    // Separate from the note, since the two do not go together: a virtual machine earns a note and
    // keeps the model, while a renamed "processor_model" passes with the model empty. Cases that
    // leave it out expect the model.
    bool keepsModel = true;
};
// GoogleTest finds this by its name and the argument's namespace and prints the case's name in a
// failure; without it the struct would be shown as raw bytes.
void PrintTo(const Variation& c, std::ostream* os)
{
    *os << c.what;
}

class ReportVariations : public ::testing::TestWithParam<Variation> {};

TEST_P(ReportVariations, GetTheirNote)
{
    const Variation& c = GetParam();
    QJsonObject report = CheckedIn();
    // Text that does not parse gives an empty object. Stopping here keeps a broken checked-in
    // report from showing up as a row of wrong notes.
    ASSERT_FALSE(report.isEmpty());
    c.change(report);
    // toJson() writes the keys in sorted order with its own indentation, so the variations that
    // pass also show that the check does not depend on the layout of the original text.
    const ReportCheck check =
        ReportCheck::Of(QJsonDocument(report).toJson(), ScriptedRecord(), QStringLiteral(KW_VERSION));
    // The expected notes contain umlauts as UTF-8 in the source, hence fromUtf8.
    EXPECT_EQ(check.note, QString::fromUtf8(c.note));
    EXPECT_EQ(check.checked, QByteArray(c.note).isEmpty());
    EXPECT_EQ(check.ProcessorModel().isEmpty(), !c.keepsModel);
}

// The lambda at the end turns `what` into the test's name, so each must be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Collector, ReportVariations,
    ::testing::Values(
        // Formats: the older ones are read, a future one is not.
        Variation{"Format2",
                  [](QJsonObject& o) {
                      // The number alone is not enough for an older format: its "references" are
                      // put in as objects with name, score and gauge.
                      o["format"] = 2;
                      o["references"] = QJsonArray{QJsonObject{{"name", "AMD Athlon 1333 @ 1485 (512MB RAM): 5891 Kw"},
                                                               {"score", 5891},
                                                               {"gauge_percent", 62}}};
                  },
                  ""},
        Variation{"Format1",
                  [](QJsonObject& o) {
                      // Format 1 had another key for the ratio in "all_core". The value moves over
                      // unchanged, and the check must still pass.
                      o["format"] = 1;
                      Rename(o, "all_core", "pictures_per_second_ratio", "ratio_to_one_thread");
                  },
                  ""},
        Variation{"FutureFormat", [](QJsonObject& o) { o["format"] = ReportFormat::Current + 1; },
                  "Berichtsformat unbekannt", false},
        Variation{"FormatZero", [](QJsonObject& o) { o["format"] = ReportFormat::Oldest - 1; },
                  "Berichtsformat unbekannt", false},
        Variation{"OtherProgram", [](QJsonObject& o) { o["program"] = "kringelwert-sammler"; },
                  "Berichtsformat unbekannt", false},
        Variation{"EmptyObject", [](QJsonObject& o) { o = QJsonObject{}; }, "Berichtsformat unbekannt", false},
        Variation{"LaterVersion", [](QJsonObject& o) { o["version"] = "999.0.0"; }, "Programmversion unbekannt", false},
        // A renamed or missing key: the report fails where the key is needed, and never passes.
        Variation{"RenamedRuns", [](QJsonObject& o) { Rename(o, "", "runs", "laeufe"); }, "ungültiger Lauf", false},
        Variation{"RenamedRunScore", [](QJsonObject& o) { RenameInRuns(o, "score", "points"); }, "ungültiger Lauf",
                  false},
        Variation{"RenamedRunFingerprint", [](QJsonObject& o) { RenameInRuns(o, "fingerprint", "hash"); },
                  "ungültiger Lauf", false},
        Variation{"MissingValid", [](QJsonObject& o) { Rename(o, "", "valid", ""); }, "ungültiger Lauf", false},
        Variation{"MissingExpectedFingerprint", [](QJsonObject& o) { Rename(o, "", "expected_fingerprint", ""); },
                  "falscher Bild-Fingerabdruck", false},
        Variation{"RenamedClockAfter", [](QJsonObject& o) { Rename(o, "clock_mhz", "after", "nachher"); },
                  "Werte passen nicht zur Ergebnis-Datei", false},
        Variation{"MissingVersion", [](QJsonObject& o) { Rename(o, "", "version", ""); }, "Programmversion unbekannt",
                  false},
        Variation{"RenamedVirtualMachine", [](QJsonObject& o) { Rename(o, "environment", "virtual_machine", "vm"); },
                  "virtuelle Maschine nicht ausgeschlossen"},
        Variation{"RenamedAllCoreValid", [](QJsonObject& o) { Rename(o, "all_core", "valid", "exact"); },
                  "ungültiger Lauf", false},
        Variation{"RenamedAllCoreThreads", [](QJsonObject& o) { Rename(o, "all_core", "threads", "cores"); },
                  "Mehrkernwert nicht stimmig"},
        Variation{"RenamedProcessorModel", [](QJsonObject& o) { Rename(o, "environment", "processor_model", "model"); },
                  "", false},
        // Keys a reader does not need may go: the references, the summary, the save.
        Variation{"WithoutTheFiguresForPeople",
                  [](QJsonObject& o) {
                      // All five keys go at once, and the report must still pass.
                      for (const char* key : {"references", "summary", "save", "iteration_limit", "build"})
                          o.remove(key);
                  },
                  ""},
        Variation{"WithoutAllCore", [](QJsonObject& o) { o["all_core"] = QJsonValue(); }, ""},
        // Figures that do not agree.
        Variation{"VirtualMachine",
                  [](QJsonObject& o) {
                      // The object is changed as a copy and stored back. With the key present and
                      // true the note is "virtuelle Maschine"; with the key renamed, as above, it
                      // says that one could not be ruled out.
                      QJsonObject e = o["environment"].toObject();
                      e["virtual_machine"] = true;
                      o["environment"] = e;
                  },
                  "virtuelle Maschine"},
        Variation{"Warnings",
                  [](QJsonObject& o) {
                      QJsonObject e = o["environment"].toObject();
                      e["warnings"] = QJsonArray{"governor"};
                      o["environment"] = e;
                  },
                  "Warnungen beim Messen"},
        Variation{"ForgedBestRun",
                  [](QJsonObject& o) {
                      QJsonArray runs = o["runs"].toArray();
                      QJsonObject run = runs[1].toObject();
                      // One point too many in the second run is enough: the report is otherwise
                      // intact and the record still holds the scripted score, so the mismatch has
                      // to be noticed.
                      run["score"] = run["score"].toInt() + 1;
                      runs[1] = run;
                      o["runs"] = runs;
                  },
                  "Werte passen nicht zur Ergebnis-Datei", false}),
    [](const auto& info) { return std::string(info.param.what); });

// Broken JSON has a note of its own, unlike the empty object above, which parses and is turned
// down for its format.
TEST(ReportContract, ATruncatedReportIsUnreadable)
{
    const ReportCheck check =
        ReportCheck::Of(test::CheckedInReport().left(100), ScriptedRecord(), QStringLiteral(KW_VERSION));
    EXPECT_FALSE(check.checked);
    EXPECT_EQ(check.note, QStringLiteral("Bericht nicht lesbar"));
}

} // namespace
} // namespace kw
