// The history dialog's references tab as a user meets it: a file placed against one's own
// model and all senders, hostile names shown as text, errors told without changing the
// figures, the last good copy offline with its date, and a slow server that never holds
// up the window, even when the dialog is closed before it answers.
#include "AccessibleProbe.h"
#include "TestMain.h"
#include "TextFit.h"

#include "history/HistoryFile.h"
#include "historyview/HistoryDialog.h"
#include "historyview/ReferencesPanel.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <memory>

namespace kw::test {
namespace {

using namespace std::chrono_literals;

QByteArray Figures()
{
    const auto model = [](const char* name, int median, int best, int results) {
        return QJsonObject{
            {"processor_model", name}, {"median_score", median}, {"best_score", best}, {"results", results}};
    };
    return QJsonDocument(QJsonObject{{"format", 2},
                                     {"generated_at", "2026-12-15T10:00:00Z"},
                                     {"entries", QJsonArray{}},
                                     {"models",
                                      QJsonArray{model("AMD Ryzen 5 5600X 6-Core Processor", 10000, 12000, 7),
                                                 model("<b>Fett</b> <a href='x'>CPU</a>", 5000, 6000, 1)}},
                                     {"distribution",
                                      QJsonObject{{"count", 50},
                                                  {"min_score", 2000},
                                                  {"max_score", 20000},
                                                  {"percentiles", QJsonObject{{"50", 9000}, {"90", 15000}}}}}})
        .toJson();
}

// Three entries whose last has the median 11,000.
void WriteHistory(const QString& folder)
{
    const HistoryFile file(folder);
    for (const int score : {9000, 10000, 11000}) {
        HistoryEntry entry;
        entry.time = QDateTime(QDate(2026, 12, 1), QTime(18, 0), QTimeZone::utc()).addDays(score / 1000);
        entry.runs = {{25000, score - 40, true}, {25000, score, true}, {25000, score + 40, true}};
        entry.conditions.processorModel = QStringLiteral("AMD Ryzen 5 5600X 6-Core Processor");
        file.Append(entry);
    }
}

// Answers every request with the figures, but only after `delay`.
class LateServer : public QObject {
public:
    explicit LateServer(std::chrono::milliseconds delay) : delay_(delay)
    {
        QVERIFY(server_.listen(QHostAddress::LocalHost));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QTimer::singleShot(delay_, this, [this, socket = QPointer<QTcpSocket>(socket)] {
                    ++answered; // whether anyone still listens or not
                    if (!socket)
                        return;
                    const QByteArray body = Figures();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                                  + "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/rangliste.json").arg(server_.serverPort()); }
    void Stop() { server_.close(); }
    int answered = 0;

private:
    std::chrono::milliseconds delay_;
    QTcpServer server_;
};

ReferenceSettings Quick(const QString& folder)
{
    ReferenceSettings settings;
    settings.cacheFolder = folder;
    settings.stallTimeout = 5s;
    settings.totalTimeout = 10s;
    return settings;
}

bool LoadAndWait(ReferencesPanel& panel, const QString& source)
{
    QSignalSpy loaded(&panel, &ReferencesPanel::Loaded);
    panel.Source()->setText(source);
    panel.LoadButton()->click();
    return loaded.wait(15000);
}

} // namespace

class ReferencesTabTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void placesBestAndLatestAmongTheFigures();
    void errorsChangeNothingAndTheCopyStandsInWithItsDate();
    void aSlowServerNeverHoldsUpTheWindow();
};

void ReferencesTabTest::placesBestAndLatestAmongTheFigures()
{
    QTemporaryDir dir;
    WriteHistory(dir.path());
    const QString path = dir.filePath("rangliste.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Figures());
    file.close();

    HistoryDialog d(dir.path(), {});
    d.Load();
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    ReferencesPanel& panel = *d.References();
    d.Tabs()->setCurrentWidget(&panel);
    // Matched as the collector cleans the name: the machine's doubled space does not matter.
    d.SetMachine(QStringLiteral("AMD Ryzen 5 5600X 6-Core  Processor"), 11500);
    QVERIFY(LoadAndWait(panel, path));

    const QString text = panel.Figures()->text();
    for (const char* expected : {
             "Stand 15.12.26 10:00 UTC",
             "Prozessor „AMD Ryzen 5 5600X 6-Core Processor“: Median 10.000 Kw, Bestwert 12.000 Kw; Absender: 7",
             "Alle Ergebnisse: 2.000 bis 20.000 Kw; Absender: 50",
             "Bestwert (result.bh): 11.500 Kw\n  115 % des Medians und 96 % des Bestwerts",
             // 11,000 lies a third of the way from the 50th (9,000) to the 90th percentile (15,000).
             "Letzter Eintrag (Nr. 3, Median): 11.000 Kw\n  110 % des Medians und 92 % des Bestwerts dieses "
             "Prozessors\n  besser als etwa 63 %",
         })
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
    // A screen reader reads the figures themselves.
    QVERIFY(Accessible(panel.Figures()).name.contains(QStringLiteral("Median 10.000 Kw")));
    QCOMPARE(Accessible(panel.Source()).name, QStringLiteral("Quelle der Vergleichswerte"));
    QTest::qWait(0); // the tab lays itself out for the figures
    const QStringList problems = TextFitProblems(d, DeclaredFontFamily);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // Markup in a model name is shown as its characters, never interpreted.
    d.SetMachine(QStringLiteral("<b>Fett</b> <a href='x'>CPU</a>"), std::nullopt);
    QVERIFY2(panel.Figures()->text().contains(QStringLiteral("„<b>Fett</b> <a href='x'>CPU</a>“: Median 5.000")),
             qPrintable(panel.Figures()->text()));
    QCOMPARE(panel.Figures()->textFormat(), Qt::PlainText);
    QCOMPARE(panel.Status()->textFormat(), Qt::PlainText);
    // Without result.bh the best comes from the history's exact entries; so it does when
    // result.bh holds 0, no result yet.
    QVERIFY2(panel.Figures()->text().contains(QStringLiteral("Bestwert im Verlauf: 11.040 Kw")),
             qPrintable(panel.Figures()->text()));
    d.SetMachine(QStringLiteral("AMD Ryzen 5 5600X 6-Core Processor"), 0);
    QVERIFY2(panel.Figures()->text().contains(QStringLiteral("Bestwert im Verlauf: 11.040 Kw")),
             qPrintable(panel.Figures()->text()));
    d.SetMachine(QStringLiteral("AMD Ryzen 5 5600X 6-Core Processor"), 1);
    QVERIFY2(panel.Figures()->text().contains(QStringLiteral("Bestwert (result.bh): 1 Kw")),
             qPrintable(panel.Figures()->text()));
}

void ReferencesTabTest::errorsChangeNothingAndTheCopyStandsInWithItsDate()
{
    QTemporaryDir dir;
    LateServer server(0ms);
    HistoryDialog d(dir.path(), {});
    d.References()->SetSettings(Quick(dir.path()));
    d.SetMachine(QStringLiteral("AMD Ryzen 5 5600X 6-Core Processor"), 10000);
    d.show();
    ReferencesPanel& panel = *d.References();
    QVERIFY(LoadAndWait(panel, server.Url()));
    const QString fresh = panel.Figures()->text();
    QVERIFY2(fresh.contains(QStringLiteral("Vergleichswerte aus %1, Stand 15.12.26 10:00 UTC").arg(server.Url())),
             qPrintable(fresh));
    // The origin stands once: in the figures, not again in the status line.
    QVERIFY2(!panel.Status()->text().contains(QStringLiteral("Vergleichswerte aus")),
             qPrintable(panel.Status()->text()));
    QVERIFY(QFile::exists(QDir(dir.path()).filePath(ReferenceSettings::CacheFile)));

    // A source the loader refuses: one sentence, the figures as they were.
    QVERIFY(LoadAndWait(panel, QStringLiteral("ftp://example.org/rangliste.json")));
    QVERIFY2(panel.Status()->text().contains(QStringLiteral("nur ein Dateipfad oder eine http(s)-Adresse")),
             qPrintable(panel.Status()->text()));
    QCOMPARE(panel.Figures()->text(), fresh);

    // Offline: the error is told and the last good copy stands in, with its date.
    const QString url = server.Url();
    server.Stop();
    QVERIFY(LoadAndWait(panel, url));
    QVERIFY2(panel.Status()->text().contains(QStringLiteral("ließen sich nicht laden")),
             qPrintable(panel.Status()->text()));
    QVERIFY2(panel.Figures()->text().startsWith(
                 QStringLiteral("Vergleichswerte: letzte gute Kopie, Stand 15.12.26 10:00 UTC")),
             qPrintable(panel.Figures()->text()));
    QVERIFY(panel.Figures()->text().contains(QStringLiteral("Median 10.000 Kw")));

    // An empty source is told, nothing loaded.
    panel.Source()->clear();
    panel.LoadButton()->click();
    QVERIFY(!panel.Busy());
    QVERIFY(panel.Status()->text().contains(QStringLiteral("Dateipfad oder eine http(s)-Adresse angeben")));
}

void ReferencesTabTest::aSlowServerNeverHoldsUpTheWindow()
{
    QTemporaryDir dir;
    LateServer server(1500ms);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(10ms);

    // The answer comes while the dialog is open: the loop kept turning meanwhile.
    {
        HistoryDialog d(dir.path(), {});
        d.References()->SetSettings(Quick(dir.path()));
        d.show();
        QSignalSpy loaded(d.References(), &ReferencesPanel::Loaded);
        d.References()->Source()->setText(server.Url());
        d.References()->LoadButton()->click();
        QVERIFY(d.References()->Busy());
        QVERIFY(!d.References()->LoadButton()->isEnabled());
        QTRY_VERIFY(ticks >= 5);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(server.answered, 0);
        QVERIFY(loaded.wait(15000));
        QVERIFY(!d.References()->Busy());
        QVERIFY(d.References()->Figures()->text().contains(QStringLiteral("Stand 15.12.26")));
    }

    // Closed and gone before the answer: nothing is left to crash when it comes.
    auto d = std::make_unique<HistoryDialog>(dir.path(), HistoryDialog::SendFunction{});
    d->References()->SetSettings(Quick(dir.path()));
    d->show();
    d->References()->Source()->setText(server.Url());
    d->References()->LoadButton()->click();
    const int before = ticks;
    QTRY_VERIFY(ticks >= before + 5);
    QVERIFY(d->References()->Busy());
    d->close();
    d.reset();
    QTRY_COMPARE_WITH_TIMEOUT(server.answered, 2, 10000);
    const int after = ticks;
    QTRY_VERIFY(ticks >= after + 5);
}

} // namespace kw::test

KW_TEST_MAIN(kw::test::ReferencesTabTest)
#include "ReferencesTabTest.moc"
