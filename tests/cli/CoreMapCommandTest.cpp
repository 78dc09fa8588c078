// The core map through the command, in-process on a small picture and a scripted clock
// that gives each processor's drawing its time: the table and the JSON with the fastest
// and slowest marked and the spread, a wrong picture on one processor with exit 3, and
// a diagram that cannot be written refused first.
#include "cli/HeadlessCommand.h"

#include "CapturedOutput.h"

#include "bench/Logarithmus.h"
#include "bench/PictureFingerprint.h"
#include "score/Scoring.h"
#include "cli/ExitCode.h"
#include "platform/linux/ProcessorTopology.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace kw {
namespace {

// Run builds the whole scene anew from the members below, so a test sets wrongDrawing first where
// it needs one, calls Run and then reads out, err and what is left in elapsed. Each timed drawing
// takes one entry off elapsed.
class CoreMapCommand : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Takes the path of dir and so must stay declared after it, as members are initialised in the
    // order of their declaration.
    DetachedWorkingDirectory workingDirectory{dir.path()};
    std::deque<std::int64_t> elapsed{3300, 3000}; // each drawing's ms, in order
    int wrongDrawing = 0;                         // counted from 1; 0: none
    QString out;
    QString err;

    int Run(const QStringList& args)
    {
        std::int64_t now = 1'000'000;
        bool second = false;
        int made = 0;
        BitmapSurface small(8, 6);
        // Drawn with the iteration limit and size of the timed drawings, so its fingerprint is the
        // one a correct drawing must reach.
        Logarithmus(small, Scoring::IterationLimit);
        HeadlessServices services{CommandServices{workingDirectory, dir.filePath("no-such-root"), [&] {
                                                      // Readings come in pairs: the first gives the time
                                                      // as it stands, the second moves it on by the next
                                                      // entry before giving it. With 3300 in front the
                                                      // pair is 1000000 and 1003300. Once the queue is
                                                      // empty the time stands still.
                                                      if (second && !elapsed.empty()) {
                                                          now += elapsed.front();
                                                          elapsed.pop_front();
                                                      }
                                                      second = !second;
                                                      return now;
                                                  }}};
        // The core map times the timed runs' drawing.
        services.runs.workload = Workload{[&] {
                                              auto surface = std::make_unique<BitmapSurface>(8, 6);
                                              // Raised before the comparison, so the first surface
                                              // is number 1 and a wrongDrawing of 0 matches none.
                                              if (++made == wrongDrawing)
                                                  surface->Canvas().SetPixel(0, 0, qRgb(128, 128, 128));
                                              return surface;
                                          },
                                          PictureFingerprint::Of(small.Picture().Image())};
        const std::vector<int> allowed = ProcessorTopology::Allowed();
        // The first processor gets the 3300 ms and the last the 3000 ms. Where the process may use
        // just one processor, both entries hold the same number, so the tests tell the two rows
        // apart by position.
        services.stability.processors = {allowed.front(), allowed.back()};
        CapturedOutput captured(out, err);
        return HeadlessCommand::Run(QStringList{"kringelwert"} + args, services, 2, captured.out, captured.err);
    }
};

TEST_F(CoreMapCommand, TheJsonMarksTheFastestAndSlowestWithTheSpread)
{
    ASSERT_EQ(Run({"--kernkarte", "--json"}), ExitSuccess) << err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(out.toUtf8()).object();
    EXPECT_EQ(doc["kind"].toString(), "core_map");
    EXPECT_EQ(doc["verdict"].toString(), "passed");
    // The spread is taken against the fastest time: (3300 - 3000) / 3000 = 10 %. Against the
    // slowest it would be 9.09 %.
    EXPECT_DOUBLE_EQ(doc["spread_percent"].toDouble(), 10.0);
    const QJsonArray processors = doc["processors"].toArray();
    ASSERT_EQ(processors.size(), 2);
    const QJsonObject slow = processors[0].toObject();
    const QJsonObject fast = processors[1].toObject();
    EXPECT_EQ(slow["elapsed_ms"].toInt(), 3300);
    EXPECT_EQ(slow["score"].toInt(), Scoring::Score(3300));
    EXPECT_TRUE(slow["slowest"].toBool());
    EXPECT_FALSE(slow["fastest"].toBool());
    EXPECT_TRUE(fast["fastest"].toBool());
    EXPECT_TRUE(fast["exact"].toBool());
    EXPECT_EQ(fast["processor"].toInt(), ProcessorTopology::Allowed().back());
    EXPECT_TRUE(fast["core_type"].isNull()) << "the fixture root tells nothing";
}

TEST_F(CoreMapCommand, TheCsvHasAHeaderAndALinePerProcessorInTheOrderMeasured)
{
    ASSERT_EQ(Run({"--kernkarte", "--csv"}), ExitSuccess) << err.toStdString();
    const QStringList lines = out.split('\n');
    ASSERT_EQ(lines.size(), 4) << out.toStdString(); // the header, two processors, the last line's end
    EXPECT_EQ(lines[0],
              "processor,core,package,core_type,smt_siblings,max_clock_khz,highest_perf,ran_on,unit,"
              "elapsed_ms,score,exact,fastest,slowest");
    EXPECT_EQ(lines[3], "");
    const QStringList slow = lines[1].split(',');
    ASSERT_EQ(slow.size(), 14) << lines[1].toStdString();
    EXPECT_EQ(slow[0], QString::number(ProcessorTopology::Allowed().front()));
    EXPECT_EQ(slow[1], "") << "the fixture root tells nothing";
    // Columns count from 0: the unit is column 8, followed by time, score, exact, fastest and
    // slowest. The check of the second row starts one column later, at the time.
    EXPECT_EQ(slow.mid(8),
              (QStringList{"x87", "3300", QString::number(Scoring::Score(3300)), "true", "false", "true"}));
    EXPECT_EQ(lines[2].split(',').mid(9),
              (QStringList{"3000", QString::number(Scoring::Score(3000)), "true", "true", "false"}));
}

TEST_F(CoreMapCommand, AWrongPictureIsNamedAndGivesExit3)
{
    // The second drawing belongs to the last allowed processor, which the message has to name. The
    // first stays exact, so one wrong drawing alone must decide the exit code.
    wrongDrawing = 2;
    ASSERT_EQ(Run({"--kernkarte"}), ExitWrongPicture) << err.toStdString();
    EXPECT_TRUE(out.contains("FALSCHES BILD")) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("falsches Bild auf CPU %1").arg(ProcessorTopology::Allowed().back())))
        << out.toStdString();
    EXPECT_FALSE(out.contains("schnellster")) << "one exact drawing has nothing to be faster than";
}

TEST_F(CoreMapCommand, AnUnwritableDiagramIsRefusedBeforeAnythingIsMeasured)
{
    EXPECT_EQ(Run({"--kernkarte", "--diagramm=" + dir.filePath("no/such/folder/k.svg")}), ExitRuntimeError);
    // Both times are still queued, while a timed drawing would have taken one out.
    EXPECT_EQ(elapsed.size(), 2u);
    EXPECT_TRUE(out.isEmpty());
}

} // namespace
} // namespace kw
