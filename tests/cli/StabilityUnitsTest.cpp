// The arithmetic units through the command: a unit that is unknown or missing on this
// processor refused with the units there are; `alle` taking each unit in turn, named in
// the JSON and in every journal line and read back alike; and a journal resumed only with
// the units it was made with, on a processor that has them.
#include "CapturedOutput.h"
#include "SmallStability.h"

#include "cli/ExitCode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

namespace kw {
namespace {

// Runs the complete command inside the test process and judges it by exit code, captured output
// and the journal it leaves in a temporary directory. Pictures are really computed, but time is a
// counter that moves on with the pictures of worker 0, so a run's length does not depend on the
// machine's speed. Most tests follow one path: run with a journal, read the JSON, then evaluate
// that journal or resume a shortened copy of it. Options, units and files under the temporary root
// are set before a run, because each run builds its services afresh from them.
class Units : public ::testing::Test {
protected:
    // Must stay ahead of the working directory, which is built from its path and, in reverse
    // order, is destroyed before the directory is removed.
    QTemporaryDir dir;
    DetachedWorkingDirectory workingDirectory{dir.path()};
    // Moved on inside the computation and read through the services' clock. It is atomic because
    // the two need not happen on the same thread. Runs within a test do not reset it; a later one
    // continues from where the last stopped.
    std::atomic<std::int64_t> clock{0};
    QString out;
    QString err;
    // What the processor is taken to have: the two every x86-64 has, so that the tests run
    // anywhere.
    std::vector<ArithmeticUnit> units{ArithmeticUnit::X87, ArithmeticUnit::Sse2};
    // Called after the clock has moved, with the number of the picture just finished; when empty,
    // nothing is called. Tests use it to change files while a run is under way.
    std::function<void(std::int64_t picture)> afterPicture; // of worker 0

    // Returns the command's exit code and leaves the output of this run alone in out and err.
    // Whoever needs an earlier run's output must parse or copy it before calling again.
    int Run(const QStringList& args)
    {
        out.clear();
        err.clear();
        HeadlessServices services =
            SmallStabilityServices(workingDirectory, dir.filePath("root"), [this] { return clock.load(); });
        // Replaces whatever the real processor offers, so the refusals come out the same on a
        // machine that has AVX2.
        services.stability.units = units;
        // Wraps the real computation, which is created once per run and kept in the lambda; its
        // counts are passed on unchanged.
        services.stability.runner.compute = [this, real = RendererComputation()](const StabilityWorkload& w,
                                                                                 const PictureJob& job) {
            auto counts = real(w, job);
            // One worker alone drives the time. If each of them added its 20, time would run
            // faster with every further worker.
            if (job.worker == 0) {
                clock += 20;
                if (afterPicture)
                    afterPicture(job.picture);
            }
            return counts;
        };
        CapturedOutput captured(out, err);
        return HeadlessCommand::Run(QStringList{"kringelwert"} + args, services, 2, captured.out, captured.err);
    }

    QString Path(const char* name) const { return dir.filePath(name); }
    // A file that cannot be opened reads as empty, so a missing journal shows up in the caller's
    // comparison.
    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Returns nothing because ASSERT_TRUE needs a void function. A failure there leaves only this
    // helper; the calling test goes on.
    static void Write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
};

TEST_F(Units, AnUnknownOrMissingUnitIsRefusedNamingTheUnitsThereAre)
{
    struct Case {
        QStringList args;
        const char* says;
    };
    // The name avx512 is recognised and refused for this processor, whereas mmx is not a name the
    // option takes, so the message lists those it does. The seed 4294967296 is 2^32, one past the
    // largest 32-bit number, and an empty seed is refused with the same hint. The other rows pair
    // an option with a mode it does not belong to.
    for (const Case& c : {Case{{"-d", "2s", "--einheit=avx512"}, "hat die Recheneinheit avx512 nicht, nur: x87, sse2"},
                          Case{{"--kernkarte", "--einheit=avx2"}, "hat die Recheneinheit avx2 nicht, nur: x87, sse2"},
                          Case{{"--kernkarte", "--einheit=alle"}, "eine Recheneinheit, nicht alle: --einheit=x87|sse2"},
                          Case{{"-d", "2s", "--einheit=mmx"}, "für --einheit: erwartet wird x87, sse2, avx2"},
                          Case{{"--einheit=x87"}, "--einheit gilt nur mit --dauertest"},
                          Case{{"-d", "2s", "--reihenfolge=verteilt"}, "--reihenfolge gilt nur mit --einzeln"},
                          Case{{"-d", "2s", "-e", "--reihenfolge=zufall:4294967296"}, "zufall:STARTWERT"},
                          Case{{"-d", "2s", "-e", "--reihenfolge=zufall:"}, "zufall:STARTWERT"},
                          Case{{"-d", "2s", "--geschwister"}, "--geschwister gilt nur mit --einzeln"},
                          Case{{"-d", "2s", "-e", "--lastwechsel", "--geschwister"}, "nicht mit --lastwechsel"}}) {
        EXPECT_EQ(Run(c.args), ExitUsage) << c.args.join(' ').toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.says))) << err.toStdString();
        EXPECT_TRUE(out.isEmpty()) << "nothing ran";
    }
}

TEST_F(Units, AllTakesEveryUnitInTurnAndNamesItInTheJsonAndTheJournal)
{
    const QString journal = Path("j.jsonl");
    ASSERT_EQ(Run({"-d", "2s", "--einheit=alle", "--json", "--protokoll=" + journal}), ExitSuccess)
        << err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(doc["units"].toArray(), (QJsonArray{"x87", "sse2"}));
    for (const QJsonValue p : doc["processors"].toArray()) {
        const QJsonObject perUnit = p.toObject()["pictures_per_unit"].toObject();
        const qint64 pictures = p.toObject()["pictures"].toInteger();
        // At least two pictures, so that each unit has had a turn.
        EXPECT_GE(pictures, 2);
        EXPECT_EQ(perUnit["x87"].toInteger() + perUnit["sse2"].toInteger(), pictures);
        // The x87 begins, so it is level with SSE2 or one ahead: five pictures split into three
        // and two. Together with the next check this allows a difference of 0 or 1 only.
        EXPECT_LE(perUnit["x87"].toInteger() - perUnit["sse2"].toInteger(), 1) << "picture by picture in turn";
        EXPECT_GE(perUnit["x87"].toInteger() - perUnit["sse2"].toInteger(), 0);
    }
    // Every picture line names its unit, each worker's alternating from x87.
    std::map<int, QString> lastOf;
    // The piece after the last line break is empty; it parses to an empty object and is skipped
    // for having no event.
    for (const QByteArray& line : Content(journal).split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o["event"].toString() != "picture")
            continue;
        const int p = o["processor"].toInt();
        const QString unit = o["unit"].toString();
        // Expects x87 for a processor's first picture and after each sse2, otherwise sse2. The
        // count is asked first, so the map is not read for a processor that has no entry yet.
        EXPECT_EQ(unit, lastOf.count(p) == 0 || lastOf[p] == "sse2" ? "x87" : "sse2");
        lastOf[p] = unit;
    }
    // Without any picture line the loop would have checked nothing and still passed.
    EXPECT_FALSE(lastOf.empty());

    const QString live = out;
    ASSERT_EQ(Run({"--auswerten=" + journal, "--json"}), ExitSuccess) << err.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(read["units"], doc["units"]);
    // Compared processor by processor with the document of the live run, which was parsed before
    // this run overwrote the output.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(read["processors"].toArray()[i].toObject()["pictures_per_unit"],
                  doc["processors"].toArray()[i].toObject()["pictures_per_unit"]);

    ASSERT_EQ(Run({"--auswerten=" + journal}), ExitSuccess);
    EXPECT_TRUE(out.contains(QStringLiteral("Recheneinheiten:       x87, sse2"))) << out.toStdString();
}

TEST_F(Units, TheCsvHasALinePerProcessorAndUnitWithTheJsonsFiguresInCLocale)
{
    const QString journal = Path("j.jsonl");
    ASSERT_EQ(Run({"-d", "2s", "--einheit=alle", "--json", "--protokoll=" + journal}), ExitSuccess)
        << err.toStdString();
    const QJsonArray processors = QJsonDocument::fromJson(out.toUtf8()).object()["processors"].toArray();
    ASSERT_EQ(processors.size(), 2);
    // A decimal comma of the user's language must not reach the figures.
    const QLocale before;
    // Makes German the locale that a default QLocale picks up, as it would be for a user with that
    // setting.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const int exit = Run({"--auswerten=" + journal, "--csv"});
    // Put back before the assertion, which leaves the test on failure and would otherwise hand the
    // German default to the tests after it.
    QLocale::setDefault(before);
    ASSERT_EQ(exit, ExitSuccess) << err.toStdString();

    const QStringList lines = out.split('\n');
    ASSERT_EQ(lines.size(), 6) << out.toStdString(); // the header, 2 processors × 2 units, the last line's end
    EXPECT_EQ(lines[0],
              "processor,core,package,core_type,unit,unit_pictures,pictures,errors,tested_ms,"
              "first_error_after_ms,start_pictures_per_minute,end_pictures_per_minute,hottest_celsius,"
              "lowest_clock_mhz,throttle_events");
    // Rows go by processor, then by unit: i of 0 and 1 are the first processor with x87 and sse2,
    // 2 and 3 the second. The 1 added to the index skips the header.
    for (int i = 0; i < 4; ++i) {
        const QJsonObject p = processors[i / 2].toObject();
        const QString unit = i % 2 == 0 ? "x87" : "sse2";
        const QStringList row = lines[1 + i].split(',');
        ASSERT_EQ(row.size(), 15) << lines[1 + i].toStdString();
        // Columns 4 to 8: unit, its pictures, all pictures, errors and tested time. Only the
        // second depends on the unit; the others that come from the JSON belong to the processor
        // and repeat in both of its rows.
        EXPECT_EQ(
            row.mid(4, 5),
            (QStringList{unit, QString::number(p["pictures_per_unit"][unit].toInteger()),
                         QString::number(p["pictures"].toInteger()), "0", QString::number(p["tested_ms"].toInteger())}))
            << lines[1 + i].toStdString();
        EXPECT_EQ(row[0], QString::number(p["processor"].toInt()));
        const QJsonValue rate = p["start_pictures_per_minute"];
        bool number = false;
        EXPECT_DOUBLE_EQ(row[10].toDouble(&number), rate.toDouble()) << row[10].toStdString();
        EXPECT_EQ(number, !rate.isNull()) << row[10].toStdString();
    }
    // Above 1000 a German format would also group the digits, so the comparison would notice that
    // as well as a comma.
    EXPECT_GT(processors[0]["start_pictures_per_minute"].toDouble(), 1000.0) << "the figure that shows the locale";
}

TEST_F(Units, TheCoreMapDrawsWithAnyUnitAndScoresOnlyTheX87)
{
    ASSERT_EQ(Run({"--kernkarte", "--einheit=sse2", "--json"}), ExitSuccess) << err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(doc["unit"].toString(), "sse2");
    ASSERT_EQ(doc["processors"].toArray().size(), 2);
    // The two checks belong together: a drawing with SSE2 can be exact and still gets no score.
    for (const QJsonValue p : doc["processors"].toArray()) {
        EXPECT_TRUE(p.toObject()["exact"].toBool()) << "checked against the unit's own picture";
        EXPECT_TRUE(p.toObject()["score"].isNull()) << "the score belongs to the x87's drawing";
    }
}

TEST_F(Units, AJournalResumesOnlyWithItsUnitsOnAProcessorThatHasThem)
{
    const QString journal = Path("j.jsonl");
    ASSERT_EQ(Run({"-d", "2s", "--einheit=sse2", "--protokoll=" + journal}), ExitSuccess) << err.toStdString();
    const QByteArray whole = Content(journal);
    // Cut off after its first pictures, long before the time was up.
    qsizetype cut = 0;
    // Each round moves the cut just past the next line break, so four complete lines are kept.
    for (int line = 0; line < 4; ++line)
        cut = whole.indexOf('\n', cut) + 1;
    const QByteArray unfinished = whole.left(cut);
    QByteArray otherPicture = unfinished;
    // The text searched for is 29 characters long, so 30 lands on the second character of the
    // fingerprint, inside the quotes.
    const qsizetype at = otherPicture.indexOf("\"unit_fingerprints\":{\"sse2\":\"") + 30;
    // Picks a digit that differs from the one there, so the fingerprint changes while the line
    // keeps its length and stays valid JSON.
    otherPicture[at] = otherPicture[at] == '0' ? '1' : '0';

    struct Case {
        QByteArray content;
        QStringList args;
        // The units the processor is taken to have for this case alone.
        std::vector<ArithmeticUnit> has;
        const char* says;
    };
    // Three ways to be refused: another unit asked for, the journal's unit missing on the
    // processor, and the same unit with a different reference picture. The last two ask for no
    // unit, so the conflict comes from the journal itself.
    for (const Case& c : {Case{unfinished, {"--einheit=x87"}, units, "es prüft mit sse2, nicht mit x87"},
                          Case{unfinished,
                               {},
                               {ArithmeticUnit::X87},
                               "es prüft mit sse2, und das hat dieser "
                               "Prozessor nicht"},
                          Case{otherPicture, {}, units, "es prüft mit sse2 ein anderes Bild"}}) {
        Write(journal, c.content);
        units = c.has;
        EXPECT_EQ(Run(QStringList{"--fortsetzen=" + journal} + c.args), ExitRuntimeError);
        EXPECT_TRUE(err.contains(QStringLiteral("lässt sich nicht fortsetzen: ") + QString::fromUtf8(c.says)))
            << err.toStdString() << out.toStdString();
        EXPECT_EQ(Content(journal), c.content) << "a refused journal stays as it was";
        // Both units again, for the next case and for the resume after the loop.
        units = {ArithmeticUnit::X87, ArithmeticUnit::Sse2};
    }

    // The last refused case left the journal with the altered fingerprint in place.
    Write(journal, unfinished);
    // A resume that is accepted ends with ExitCrashed here, not ExitSuccess, even though it
    // delivers a full JSON document. The journal it continues had broken off.
    EXPECT_EQ(Run({"--fortsetzen=" + journal, "--einheit=sse2", "--json"}), ExitCrashed) << err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(doc["units"].toArray(), (QJsonArray{"sse2"}));
}

// Written whole and renamed into place, so that the reader never sees half a file.
void Replace(const QString& path, const QByteArray& content)
{
    // QSaveFile does not create directories, and the paths below the test root may not exist yet.
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Only here does the new content take the place of the old; without the commit the target
    // would stay as it was.
    ASSERT_TRUE(file.commit());
}

TEST_F(Units, ThrottleRisesAndTheEnergyPerUnitReadBackFromTheJournalAsTheyWere)
{
    const QString root = dir.filePath("root/");
    const int processor = ProcessorTopology::Allowed().front();
    Replace(root + "sys/class/powercap/intel-rapl:0/name", "package-0\n");
    // Captures the local path and processor by reference, which holds because runs happen only
    // within this test's body.
    afterPicture = [&](std::int64_t picture) {
        // The counter stands at 1 up to picture 39 and at 3 from picture 40 on. That is a single
        // step of 2, hence one rise in the JSON and "+2" in the text.
        Replace(
            root + QStringLiteral("sys/devices/system/cpu/cpu%1/thermal_throttle/core_throttle_count").arg(processor),
            picture < 40 ? "1\n" : "3\n");
        // The kernel counts this file in microjoules, so every picture of worker 0 adds 2 joules.
        Replace(root + "sys/class/powercap/intel-rapl:0/energy_uj", QByteArray::number(picture * 2'000'000));
    };
    // Creates both files before the run starts, with a throttle count of 1 and no energy used, so
    // that there is a starting value to compare with.
    afterPicture(0);
    const QString journal = Path("j.jsonl");
    ASSERT_EQ(Run({"-d", "2s", "--einheit=alle", "--json", "--protokoll=" + journal}), ExitSuccess)
        << err.toStdString();
    const QJsonObject live = QJsonDocument::fromJson(out.toUtf8()).object();
    ASSERT_EQ(live["throttle_rises"].toArray().size(), 1) << out.toStdString();
    EXPECT_EQ(live["throttle_rises"].toArray()[0].toObject()["by"].toInt(), 2);
    EXPECT_EQ(live["throttle_rises"].toArray()[0].toObject()["processor"].toInt(), processor);
    // Only that there is a figure is checked; how much energy falls to a unit depends on when the
    // samples are taken.
    EXPECT_TRUE(live["energy"].toObject()["sse2"].toObject()["joules_per_picture"].isDouble()) << out.toStdString();
    EXPECT_TRUE(Content(journal).contains("\"event\":\"throttle\""));

    ASSERT_EQ(Run({"--auswerten=" + journal, "--json"}), ExitSuccess) << err.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(read["throttle_rises"], live["throttle_rises"]);
    EXPECT_EQ(read["energy"], live["energy"]);
    ASSERT_EQ(Run({"--auswerten=" + journal}), ExitSuccess);
    EXPECT_TRUE(out.contains(QStringLiteral("Warnung: Der Kernel drosselte CPU %1 wegen Hitze (+2)").arg(processor)))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Energie je Bild (das ganze Paket): x87 "))) << out.toStdString();
}

TEST_F(Units, ARandomOrderTellsItsSeedAndAResumeGoesOnInItOnly)
{
    const QString journal = Path("j.jsonl");
    // The largest seed that fits 32 bits; one more is refused as a usage error in the test of
    // refusals above.
    ASSERT_EQ(Run({"-d", "2s", "-e", "--je-prozessor=1s", "--reihenfolge=zufall:4294967295", "--json",
                   "--protokoll=" + journal}),
              ExitSuccess)
        << err.toStdString();
    // The seed goes to the error output, which keeps the JSON on the standard output parseable.
    EXPECT_TRUE(err.contains(QStringLiteral("Startwert 4294967295 (--reihenfolge=zufall:4294967295 wiederholt sie)")))
        << err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(doc["order"].toObject()["kind"].toString(), "random");
    EXPECT_EQ(doc["order"].toObject()["seed"].toInteger(), 4294967295);

    const QByteArray whole = Content(journal);
    // Keeps the first two lines: the inner search finds the end of the first, the outer one the
    // end of the second, and the added 1 takes in its line break.
    Write(journal, whole.left(whole.indexOf('\n', whole.indexOf('\n') + 1) + 1));
    EXPECT_EQ(Run({"--fortsetzen=" + journal, "--reihenfolge=verteilt"}), ExitRuntimeError);
    EXPECT_TRUE(err.contains(QStringLiteral("es geht in einer anderen Reihenfolge über die Prozessoren")))
        << err.toStdString();
    // Continues the same file without writing it anew, so the refused attempt before must have
    // left it usable.
    EXPECT_EQ(Run({"--fortsetzen=" + journal, "--reihenfolge=zufall:4294967295", "--json"}), ExitCrashed)
        << err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(out.toUtf8()).object()["order"], doc["order"]);
}

// Both processors as the two SMT threads of one core: with --geschwister one slice loads
// both at once, the journal and the JSON say so, and a journal goes on only in its mode.
TEST_F(Units, SiblingsLoadTheWholeCoreAndAJournalResumesOnlyInItsMode)
{
    // Built only to learn which processors the runs will use; nothing is run with it, so the clock
    // may be empty.
    const std::vector<int> processors =
        SmallStabilityServices(workingDirectory, dir.filePath("root"), {}).stability.processors;
    for (const int p : processors) {
        const QString topology = dir.filePath("root/sys/devices/system/cpu/cpu%1/topology/").arg(p);
        // The Write helper opens a file but makes no directories.
        ASSERT_TRUE(QDir().mkpath(topology));
        // The same core and package number for every processor is what makes them threads of one
        // core.
        Write(topology + "core_id", "0\n");
        Write(topology + "physical_package_id", "0\n");
    }
    const QString journal = Path("g.jsonl");
    ASSERT_EQ(Run({"-d", "2s", "-e", "--geschwister", "--je-prozessor=1s", "--json", "--protokoll=" + journal}),
              ExitSuccess)
        << err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_TRUE(doc["order"].toObject()["siblings"].toBool());
    for (const QJsonValue p : doc["processors"].toArray())
        EXPECT_GT(p.toObject()["pictures"].toInteger(), 0) << "both threads of the core computed";
    const QByteArray whole = Content(journal);
    // The first line of the journal describes the run, so the mode is on record before any picture
    // is.
    const QJsonObject head = QJsonDocument::fromJson(whole.left(whole.indexOf('\n'))).object();
    EXPECT_TRUE(head["order"].toObject()["siblings"].toBool()) << whole.toStdString();

    // Cut after the first picture: it goes on with both threads, asked or not.
    const qsizetype firstPicture = whole.indexOf("\"picture\"");
    ASSERT_GT(firstPicture, 0);
    // Cuts after the line break that follows the match, so the picture's line is kept whole.
    Write(journal, whole.left(whole.indexOf('\n', firstPicture) + 1));
    EXPECT_EQ(Run({"--fortsetzen=" + journal, "--geschwister", "--json"}), ExitCrashed) << err.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(out.toUtf8()).object()["order"].toObject()["siblings"].toBool());

    // A journal of one thread a core is not continued with both.
    const QString single = Path("s.jsonl");
    ASSERT_EQ(Run({"-d", "2s", "-e", "--je-prozessor=1s", "--protokoll=" + single}), ExitSuccess) << err.toStdString();
    const QByteArray singleWhole = Content(single);
    // Only the first line is left, so the refusal rests on the recorded mode and not on any
    // pictures.
    Write(single, singleWhole.left(singleWhole.indexOf('\n') + 1));
    EXPECT_EQ(Run({"--fortsetzen=" + single, "--geschwister"}), ExitRuntimeError);
    EXPECT_TRUE(err.contains(QStringLiteral("nicht mit allen SMT-Geschwistern"))) << err.toStdString();
}

} // namespace
} // namespace kw
