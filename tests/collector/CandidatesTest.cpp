// The rows the ranking can choose from are marked as results arrive, are hidden and shown
// again: after every kind of change the marks are the rows the window over every result
// finds, and the ranking made of them is the one the rules make of every result.
#include "CollectorTestSupport.h"

#include "collector/CollectorDatabase.h"
#include "collector/Plausibility.h"
#include "collector/RankingCandidates.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>

namespace kw {
namespace {

using test::Backend;

class Candidates : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (const QString why = db_.Prepare(GetParam()); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        store_.emplace(db_.Settings());
        ASSERT_TRUE(db_.Connect(QStringLiteral("oracle")));
    }
    void TearDown() override
    {
        store_.reset();
        QSqlDatabase::database(QStringLiteral("oracle")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("oracle"));
    }
    Submission Result(const QString& address, int score, int clock = 3000)
    {
        ++sent_;
        return test::AcceptedResult(
            QStringLiteral("<candidate-%1@example.org>").arg(sent_),
            QDateTime(QDate(2026, 12, 1), QTime(12, 0), QTimeZone::utc()).addSecs(sent_ / 2), // pairs tie
            address, score, clock);
    }
    QList<qint64> Ids(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("oracle")));
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        QList<qint64> ids;
        while (query.next())
            ids << query.value(0).toLongLong();
        return ids;
    }
    qint64 IdOf(const QString& address, int score)
    {
        for (const RankingEntry& e : store_->Accepted())
            if (e.address == address && e.score == score)
                return e.id;
        ADD_FAILURE() << "no result " << score << " of " << address.toStdString();
        return 0;
    }
    // The kept marks against the window over every row, and the ranking of the candidates
    // against the rules over every accepted result.
    void ExpectKeptTrue(const char* after)
    {
        SCOPED_TRACE(after);
        EXPECT_EQ(Ids(QStringLiteral("SELECT id FROM submissions WHERE candidate = 1 ORDER BY id")),
                  Ids(QStringLiteral("SELECT id FROM (%1) AS c ORDER BY id").arg(RankingCandidates::Ids(QString()))));
        EXPECT_EQ(test::Ids(RankingRules::Ranking(store_->Candidates())),
                  test::Ids(RankingRules::Ranking(store_->Accepted())));
    }
    void Refuse(const char* address)
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("oracle")));
        for (const QString& sql : test::RuleStatements(GetParam(), address))
            ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    }

    test::TestDatabase db_;
    std::optional<CollectorDatabase> store_;
    int sent_ = 0;
};

TEST_P(Candidates, KeptByEveryWriterAsTheWindowFindsThem)
{
    // The highest score still plausible at 1000 MHz, and one point past it.
    constexpr int Clock = 1000;
    int edge = 0;
    while (Plausibility::Plausible(edge + 1, Clock))
        ++edge;
    const QString edgeAddress = QStringLiteral("edge@example.org");
    const QString upper = QString::fromUtf8("\xc3\x84rger@example.org"),
                  lower = QString::fromUtf8("\xc3\xa4rger@example.org");

    // Deliveries, one transaction each.
    ASSERT_TRUE(store_->Store(Result(edgeAddress, edge - 10, Clock)));
    ASSERT_TRUE(store_->Store(Result(QStringLiteral("tie@example.org"), 5000)));
    ASSERT_TRUE(store_->Store(Result(QStringLiteral("tie@example.org"), 5000)));
    ASSERT_TRUE(store_->Store(Result(upper, 5000)));
    ExpectKeptTrue("deliveries");
    ASSERT_TRUE(store_->Store(Result(edgeAddress, edge + 1, Clock))); // implausible: edge - 10 stays the best
    ASSERT_TRUE(store_->Store(Result(edgeAddress, edge, Clock)));     // plausible at the edge: the new best
    ExpectKeptTrue("the plausibility bound at its edge and one past it");

    // An import whose batch the database refuses a message of, in its middle: the batch is
    // run again message by message, and the marks follow only what was kept.
    Refuse("refused@example.org");
    CollectorDatabase::Batch batch(*store_);
    const Submission again = Result(upper, 9999);
    batch.Add(Result(lower, 5100)); // one sender with the other spelling, better
    batch.Add(Result(QStringLiteral("hidden@example.org"), 9000));
    batch.Add(Result(QStringLiteral("refused@example.org"), 9500));
    batch.Add(Result(QStringLiteral("hidden@example.org"), 8000));
    batch.Add(again);
    batch.Add(again); // already recorded earlier in this batch
    batch.Add(Result(QStringLiteral("tie@example.org"), 4000));
    const QList<CollectorDatabase::Batch::Outcome> outcomes = batch.Commit();
    ASSERT_EQ(outcomes.size(), 7);
    EXPECT_TRUE(outcomes[2].refused.has_value());
    EXPECT_FALSE(outcomes[5].stored);
    ExpectKeptTrue("an import with a refused message");

    // Hiding a sender's best brings back the next; hiding one that was never a candidate
    // changes nothing; showing it again restores the first.
    ASSERT_TRUE(store_->SetHidden(IdOf(QStringLiteral("hidden@example.org"), 9000), true));
    ExpectKeptTrue("the best hidden");
    ASSERT_TRUE(store_->SetHidden(IdOf(edgeAddress, edge - 10), true));
    ExpectKeptTrue("a result behind the best hidden");
    ASSERT_TRUE(store_->SetHidden(IdOf(edgeAddress, edge), true));
    ExpectKeptTrue("the edge hidden: nothing plausible left to show");
    ASSERT_TRUE(store_->SetHidden(IdOf(QStringLiteral("hidden@example.org"), 9000), false));
    ASSERT_TRUE(store_->SetHidden(IdOf(edgeAddress, edge), false));
    ExpectKeptTrue("shown again");

    QStringList shown;
    for (const RankingEntry& e : RankingRules::Ranking(store_->Candidates()))
        shown << QStringLiteral("%1 %2").arg(e.address).arg(e.score);
    EXPECT_EQ(shown.join(QStringLiteral(", ")).toStdString(),
              QStringList({QStringLiteral("%1 %2").arg(edgeAddress).arg(edge), QStringLiteral("%1 9999").arg(upper),
                           QStringLiteral("hidden@example.org 9000"), QStringLiteral("tie@example.org 5000")})
                  .join(QStringLiteral(", "))
                  .toStdString());
    EXPECT_FALSE(store_->SetHidden(IdOf(QStringLiteral("tie@example.org"), 4000) + 1000, true)) << "no such result";
}

// A batch of several statements' worth: senders whose last message falls into the first
// statement, a later one and the last, a key twice in one statement and across two, a key
// recorded before. Each new key is stored once, numbered in the batch's order, and the
// marks come out as the window finds them.
TEST_P(Candidates, ABatchOfManyStatementsKeepsOrderAndMarks)
{
    const Submission before = Result(QStringLiteral("s0@example.org"), 4000);
    ASSERT_TRUE(store_->Store(before));
    // Senders of several results within the first statement and within the second alone: their
    // marks go in the statement after, and all but their best must lose the mark.
    const auto address = [](int i) {
        if (i < 4)
            return QStringLiteral("early@example.org");
        if (i >= 60 && i < 64)
            return QStringLiteral("middle@example.org");
        return QStringLiteral("s%1@example.org").arg(i % 37 == 5 ? i : i % 11);
    };
    QList<Submission> sent;
    for (int i = 0; i < 130; ++i)
        sent << Result(address(i), 3000 + (i * 7919) % 5000);
    sent.insert(11, sent[10]);  // in the same statement
    sent.insert(70, sent[10]);  // in a later one
    sent.insert(100, before);   // recorded before the batch
    sent.insert(131, sent[129]); // near the end
    CollectorDatabase::Batch batch(*store_);
    for (const Submission& s : std::as_const(sent))
        batch.Add(s);
    const QList<CollectorDatabase::Batch::Outcome> outcomes = batch.Commit();
    ASSERT_EQ(outcomes.size(), sent.size());
    QStringList expected{before.key};
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const bool copy = i == 11 || i == 70 || i == 100 || i == 131;
        EXPECT_EQ(outcomes[i].stored, !copy) << i;
        EXPECT_FALSE(outcomes[i].refused.has_value()) << i;
        if (!copy)
            expected << sent[i].key;
    }
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("oracle")));
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT message_key FROM submissions ORDER BY id")));
    QStringList stored;
    while (query.next())
        stored << query.value(0).toString();
    EXPECT_EQ(stored, expected);
    ExpectKeptTrue("a batch of several statements");
}

// A result is marked or not as it is stored, from the marked rows before it: of two equal
// scores the one received first comes first, and of two received at the same moment the one
// stored first. An import of older mail can bring a result received before the best.
TEST_P(Candidates, OfEqualScoresTheOneReceivedFirstIsTheCandidate)
{
    const QString address = QStringLiteral("equal@example.org");
    const QDateTime noon(QDate(2026, 12, 1), QTime(12, 0), QTimeZone::utc());
    const auto result = [&](const char* key, const QDateTime& at) {
        return test::AcceptedResult(QString::fromLatin1(key), at, address, 5000, 3000);
    };
    ASSERT_TRUE(store_->Store(result("<equal-1@example.org>", noon)));
    const auto import = [&](const Submission& s) {
        CollectorDatabase::Batch batch(*store_);
        batch.Add(s);
        ASSERT_TRUE(batch.Commit().value(0).stored);
    };
    import(result("<equal-2@example.org>", noon));
    ExpectKeptTrue("the same moment: the first stored stays the candidate");
    import(result("<equal-3@example.org>", noon.addSecs(-3600)));
    ExpectKeptTrue("received an hour before: the new result is the candidate");
    EXPECT_EQ(Ids(QStringLiteral("SELECT id FROM submissions WHERE candidate = 1")),
              Ids(QStringLiteral("SELECT id FROM submissions WHERE message_key = '<equal-3@example.org>'")));
}

INSTANTIATE_TEST_SUITE_P(Databases, Candidates, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return test::BackendName(info.param); });

} // namespace
} // namespace kw
