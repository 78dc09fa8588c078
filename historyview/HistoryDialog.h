// The window's history dialog: the runs as a table, the score over time as a chart with
// its changes and the marks where the conditions changed, the comparison of two chosen
// entries, and sending a chosen entry; a second tab places one's best and latest results
// among the collector's published figures.
#pragma once

#include "history/HistoryEntry.h"
#include "platform/network/BoundedHttp.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace kw {

class HistoryChartView;
class SharedReport;
struct SharedReportResult;
class HistoryTableModel;
class ReferencesPanel;

class HistoryDialog : public QDialog {
    Q_OBJECT

public:
    // Sends one entry (its number from 1); the host knows the sender and the mail program.
    using SendFunction = std::function<void(const HistoryEntry& entry, int number)>;

    HistoryDialog(QString historyFolder, SendFunction send, QWidget* parent = nullptr);
    ~HistoryDialog() override;

    // Reads the history, again after each new run while the dialog is open. A damaged,
    // foreign or newer file is told through the program's message box and leaves the
    // dialog empty or with what could be read; never throws.
    void Load();

    // The machine the references are looked up for: its processor model as it reports
    // it (empty: the newest entry's) and the best score of result.bh (none: the best
    // exact entry of the history's).
    void SetMachine(const QString& processorModel, std::optional<std::int32_t> storedBest);

    // Chooses these entries (numbers from 1) as the user would in the table.
    void Choose(const std::vector<int>& numbers);

    // Where sending goes: the user's choice kept in `settingsFile` (else `defaultAddress`),
    // shown and changed in the "Senden an" row; `limits` also bound loading a shared
    // entry's report.
    void SetSending(const QString& settingsFile, const QString& defaultAddress, const HttpLimits& limits);
    // Compares the one chosen entry with the report behind a shared entry's link, loaded
    // without blocking; the verdict follows in the comparison text.
    void CompareWithLink();

    QTabWidget* Tabs() const { return tabs_; }
    QTableView* Table() const { return table_; }
    HistoryChartView* Chart() const { return chart_; }
    QLabel* Summary() const { return summary_; }
    QPlainTextEdit* ComparisonText() const { return comparison_; }
    QPushButton* SendButton() const { return sendButton_; }
    ReferencesPanel* References() const { return references_; }
    QLineEdit* Collector() const { return collector_; }
    QCheckBox* ByMail() const { return byMail_; }
    QLabel* CollectorProblem() const { return collectorProblem_; }
    QLineEdit* LinkEdit() const { return link_; }
    QPushButton* CompareLinkButton() const { return compareLink_; }
    bool LoadingLink() const;
    const HistoryTableModel& Model() const { return *model_; }

private:
    void SelectionChanged();
    void SendChosen();
    std::vector<int> ChosenNumbers() const;
    QString SummaryText() const;
    void PlaceResults();
    void SaveSending();
    void ShowLinked(const SharedReportResult& result);

    QString folder_;
    SendFunction send_;
    HistoryTableModel* model_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLabel* summary_ = nullptr;
    HistoryChartView* chart_ = nullptr;
    QTableView* table_ = nullptr;
    QPlainTextEdit* comparison_ = nullptr;
    QPushButton* sendButton_ = nullptr;
    ReferencesPanel* references_ = nullptr;
    QLineEdit* collector_ = nullptr;
    QCheckBox* byMail_ = nullptr;
    QLabel* collectorProblem_ = nullptr;
    QLineEdit* link_ = nullptr;
    QPushButton* compareLink_ = nullptr;
    SharedReport* linked_ = nullptr;
    int linkedEntry_ = 0; // the entry the link's report is compared with
    QString settingsFile_;
    QString toldNotice_;
    QString processorModel_;
    std::optional<std::int32_t> storedBest_;
};

} // namespace kw
