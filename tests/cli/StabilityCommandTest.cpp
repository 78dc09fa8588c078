// The stability test through the command, in-process on a small picture and a clock
// that advances with the pictures: the exit code, the verdict of both outputs and the
// message of a wrong picture, for a pass, a wrong picture, an interruption and a
// processor that finished no picture.
#include "cli/HeadlessCommand.h"

#include "CapturedOutput.h"

#include "bench/Logarithmus.h"
#include "bench/PictureFingerprint.h"
#include "cli/ExitCode.h"
#include "platform/Version.h"
#include "platform/linux/ProcessorTopology.h"

#include "SmallWorkload.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace kw {
namespace {

// Runs the stability command twice per case inside the test process, first with --json and then as
// text, and checks the exit code and the report of both. The fixture's Run wraps the real
// computation in a hook that counts pictures per worker, advances the scripted clock, and spoils
// or withholds a picture as the case asks. The clock and the counters are fixture members that
// outlive a run, so they go back to zero between the two.
struct OutcomeCase {
    const char* name;
    bool wrongPicture;
    bool interrupt;
    bool stall; // worker 1 finishes no picture
    int exitCode;
    const char* verdict;
    // Only the fixed part of the line; it is searched for in the output, so times and processor
    // numbers after it may vary.
    const char* verdictLine;
};
void PrintTo(const OutcomeCase& c, std::ostream* os)
{
    *os << c.name;
}

class StabilityOutcome : public ::testing::TestWithParam<OutcomeCase> {
protected:
    QTemporaryDir dir;
    // Declared after dir, because members are initialised in order and this one takes the
    // directory's path.
    DetachedWorkingDirectory workingDirectory{dir.path()};
    // In milliseconds, and atomic because the compute hook advances it while the time source reads
    // it. At 10 a picture, the 2 s of the test last 200 counted pictures.
    std::atomic<std::int64_t> clock{0};
    std::array<std::atomic<int>, 2> computedBy{}; // pictures each worker has computed so far
    QString out;
    QString err;

    int Run(const QStringList& args)
    {
        const OutcomeCase& c = GetParam();
        // The root is a path nothing here creates, and the time source returns the scripted clock
        // instead of real time.
        HeadlessServices services{
            CommandServices{workingDirectory, dir.filePath("no-such-root"), [this] { return clock.load(); }}};
        services.stability.runner.workload = SmallWorkload();
        // The case is captured by copy, and the real computation is created once and kept inside
        // the hook for all pictures.
        services.stability.runner.compute = [this, c, real = RendererComputation()](const StabilityWorkload& w,
                                                                                    const PictureJob& job) {
            // The stalled worker waits for the stop flag and returns before the counting below.
            // Its counter stays 0, so in this case worker 0 has to drive the clock.
            if (c.stall && job.worker == 1) {
                while (!job.stop->load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                // The type is spelled out because all returns of a lambda without a declared
                // return type must deduce the same one; a bare nullopt would not match.
                return std::optional<std::vector<std::int32_t>>();
            }
            auto counts = real(w, job);
            // computedBy has two slots, so any other worker number would index past its end.
            if (job.worker == 0 || job.worker == 1)
                ++computedBy[std::size_t(job.worker)];
            // The clock moves only once worker 0 has recorded a picture (it computes its second),
            // so that a busy machine's slow start of one worker does not end the test before
            // that worker finished anything.
            if (job.worker == (c.stall ? 0 : 1) && !c.interrupt && (c.stall || computedBy[0] >= 2))
                clock += 10;
            // The real computation may return nothing, hence the test of counts before the write.
            // Exactly one sample changes, which is why the report must show one error with one
            // wrong sample.
            if (counts && c.wrongPicture && job.worker == 1 && job.picture == 2)
                (*counts)[20] = -1;
            return counts;
        };
        // The clock stands still in this case, so this hook ends the run. It waits for two
        // computed pictures from each worker, so that each has already recorded its first.
        if (c.interrupt)
            services.stability.runner.interrupted = [this] { return computedBy[0] >= 2 && computedBy[1] >= 2; };
        // The first and last allowed processors; where only one is allowed, both entries name it.
        const std::vector<int> allowed = ProcessorTopology::Allowed();
        services.stability.processors = {allowed.front(), allowed.back()};
        services.stability.runner.sampleIntervalMs = 200;
        CapturedOutput captured(out, err);
        return HeadlessCommand::Run(QStringList{"kringelwert"} + args, services, 2, captured.out, captured.err);
    }
};

TEST_P(StabilityOutcome, ExitCodeVerdictAndReport)
{
    const OutcomeCase& c = GetParam();
    // Fatal, since the report below means little after a wrong exit code.
    ASSERT_EQ(Run({"--dauertest=2s", "--json"}), c.exitCode) << err.toStdString();
    // Output that does not parse gives an empty object, so the checks below fail on missing values
    // instead of crashing.
    const QJsonObject doc = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(doc["kind"].toString(), "stability_test");
    EXPECT_EQ(doc["verdict"].toString(), c.verdict);
    EXPECT_EQ(doc["mode"].toString(), "all_at_once");
    EXPECT_EQ(doc["version"].toString(), KW_VERSION);
    EXPECT_FALSE(doc["build"].toObject()["type"].isUndefined());
    EXPECT_TRUE(doc["environment"].toObject().contains("governor"));
    EXPECT_TRUE(doc["samples"].isArray());
    const QJsonArray processors = doc["processors"].toArray();
    // Fatal, because both entries are indexed below.
    ASSERT_EQ(processors.size(), 2);
    // Only worker 1 is ever spoiled, so the first processor stays without errors in every case.
    EXPECT_EQ(processors[0].toObject()["errors"].toInt(), 0);
    EXPECT_FALSE(err.contains('\r')) << "no status line without a terminal";

    const QJsonArray wrong = processors[1].toObject()["wrong_pictures"].toArray();
    if (c.wrongPicture) {
        EXPECT_EQ(doc["errors"].toInt(), 1);
        ASSERT_EQ(wrong.size(), 1);
        const QJsonObject error = wrong[0].toObject();
        EXPECT_EQ(error["picture"].toInt(), 2);
        EXPECT_EQ(error["wrong_samples"].toInt(), 1);
        // Sample 20 of rows 17 samples long: row 1, column 3.
        const QJsonObject first = error["first_wrong_sample"].toObject();
        EXPECT_EQ(first["row"].toInt(), 1);
        EXPECT_EQ(first["column"].toInt(), 3);
        EXPECT_EQ(first["computed_escape_count"].toInt(), -1);
        // The exact count depends on the workload, so it only has to be positive; the message on
        // err must then repeat the same number.
        EXPECT_GT(first["expected_escape_count"].toInt(), 0);
        EXPECT_TRUE(
            err.contains(QStringLiteral("hat Bild 2 mit x87 falsch berechnet, falsche Punkte: 1; erster in Zeile 1, "
                                        "Spalte 3: erwartet %1 Iterationen, berechnet -1")
                             .arg(first["expected_escape_count"].toInt())))
            << err.toStdString();
    } else {
        EXPECT_EQ(doc["errors"].toInt(), 0);
        EXPECT_TRUE(wrong.isEmpty());
    }

    // The second run reuses the fixture. With the old counters the interruption would be due
    // before any picture, and the clock would no longer wait for worker 0.
    out.clear();
    clock = 0;
    for (auto& n : computedBy)
        n = 0;
    EXPECT_EQ(Run({"-d", "2s"}), c.exitCode);
    // Decoded as UTF-8 because the expected lines contain umlauts and dashes.
    EXPECT_TRUE(out.contains(QString::fromUtf8(c.verdictLine))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral(" CPU  Kern  Paket   Bilder  Fehler"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("Kw"))) << "a stability test shows no score";
    // The temporary directory is also the command's working directory, so a file saved there by
    // either run would show up.
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "and saves nothing";
}

// Each case sets at most one of the three flags, in the order wrong picture, interruption, stall.
// The interrupted one expects 0:00 of 0:02 because its clock never moves.
INSTANTIATE_TEST_SUITE_P(StabilityCommand, StabilityOutcome,
                         ::testing::Values(OutcomeCase{"Passed", false, false, false, ExitSuccess, "passed",
                                                       "Ergebnis: bestanden – Bilder geprüft in "},
                                           OutcomeCase{"WrongPicture", true, false, false, ExitWrongPicture,
                                                       "wrong_picture",
                                                       "Ergebnis: NICHT bestanden – falsche Bilder: 1 von "},
                                           OutcomeCase{"Interrupted", false, true, false, ExitInterrupted,
                                                       "interrupted", "Ergebnis: abgebrochen nach 0:00 von 0:02"},
                                           // A processor that finished nothing is named, and the test has no
                                           // verdict, even though every picture that was done was exact.
                                           OutcomeCase{"NoPictureOnOneProcessor", false, false, true, ExitNoPicture,
                                                       "no_picture", "Ergebnis: kein Urteil – auf CPU "}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
