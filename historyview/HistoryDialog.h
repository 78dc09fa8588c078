// The window's history dialog: the runs as a table, the score over time as a chart with
// its changes and the marks where the conditions changed, the comparison of two chosen
// entries, and sending a chosen entry. Its panels are tabs, so that further ones can
// join the history.
#pragma once

#include "history/HistoryEntry.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace kw {

class HistoryChartView;
class HistoryTableModel;

class HistoryDialog : public QDialog {
    Q_OBJECT

public:
    // Sends one entry (its number from 1); the host knows the sender and the mail program.
    using SendFunction = std::function<void(const HistoryEntry& entry, int number)>;

    HistoryDialog(QString historyFolder, SendFunction send, QWidget* parent = nullptr);
    ~HistoryDialog() override;

    // Reads the history. A damaged, foreign or newer file is told through the program's
    // message box and leaves the dialog empty or with what could be read; never throws.
    void Load();

    // Chooses these entries (numbers from 1) as the user would in the table.
    void Choose(const std::vector<int>& numbers);

    QTabWidget* Tabs() const { return tabs_; }
    QTableView* Table() const { return table_; }
    HistoryChartView* Chart() const { return chart_; }
    QLabel* Summary() const { return summary_; }
    QPlainTextEdit* ComparisonText() const { return comparison_; }
    QPushButton* SendButton() const { return sendButton_; }
    const HistoryTableModel& Model() const { return *model_; }

private:
    void SelectionChanged();
    void SendChosen();
    std::vector<int> ChosenNumbers() const;
    QString SummaryText() const;

    QString folder_;
    SendFunction send_;
    HistoryTableModel* model_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLabel* summary_ = nullptr;
    HistoryChartView* chart_ = nullptr;
    QTableView* table_ = nullptr;
    QPlainTextEdit* comparison_ = nullptr;
    QPushButton* sendButton_ = nullptr;
};

} // namespace kw
