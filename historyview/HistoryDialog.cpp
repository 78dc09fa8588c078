// The history dialog. It reads the history only when it opens: the main window never
// reads it at start.
#include "historyview/HistoryDialog.h"

#include "history/Comparison.h"
#include "history/ComparisonSample.h"
#include "history/HistoryError.h"
#include "history/HistoryFile.h"
#include "historyview/HistoryChartView.h"
#include "historyview/HistoryTableModel.h"
#include "historyview/ReferencesPanel.h"
#include "platform/Exceptions.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Fonts.h"
#include "submission/SharedReport.h"
#include "submission/SubmissionAnswer.h"
#include "submission/SubmissionChoice.h"
#include "submission/SubmissionSettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kw {

// Builds the widgets and their connections only; the entries come with Load and the sending
// settings with SetSending. `send` may be empty, in which case the send button stays disabled.
HistoryDialog::HistoryDialog(QString historyFolder, SendFunction send, QWidget* parent)
    : QDialog(parent), folder_(std::move(historyFolder)), send_(std::move(send))
{
    setWindowTitle(tr("Verlauf"));
    setFont(DialogFont());
    model_ = new HistoryTableModel(this);

    tabs_ = new QTabWidget(this);
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);

    summary_ = new QLabel(page);
    summary_->setTextFormat(Qt::PlainText);
    summary_->setAccessibleName(tr("Zusammenfassung"));

    chart_ = new HistoryChartView(page);
    chart_->setAccessibleName(tr("Punkte je Eintrag"));
    chart_->setAccessibleDescription(tr("Gestrichelte Marken mit Buchstaben zeigen, wo sich die Bedingungen geändert "
                                        "haben; die Tabelle nennt denselben Buchstaben."));
    // The chart looks straight into the model's two vectors. That is why Load only has to repaint
    // the chart after it has given the model new entries.
    chart_->SetHistory(&model_->Entries(), &model_->Points());

    table_ = new QTableView(page);
    table_->setModel(model_);
    table_->setAccessibleName(tr("Läufe"));
    table_->setAccessibleDescription(tr("Zwei Einträge wählen, um sie zu vergleichen; einen, um ihn zu senden."));
    // ChosenNumbers asks for selected rows, and Qt reports a row there only when it is selected in
    // all its columns.
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // More than two rows can be selected this way; SelectionChanged answers that with an empty
    // comparison.
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);
    // Tab leaves the table for the comparison, the buttons and the tabs; the arrow keys move
    // between the cells.
    table_->setTabKeyNavigation(false);

    comparison_ = new QPlainTextEdit(page);
    comparison_->setReadOnly(true);
    comparison_->setAccessibleName(tr("Vergleich"));
    comparison_->setPlaceholderText(tr("Zwei Einträge wählen, um sie zu vergleichen."));
    // The comparison lines its columns up with spaces.
    comparison_->setFont(FixedPitchFont());
    comparison_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->addWidget(chart_);
    splitter->addWidget(table_);
    splitter->addWidget(comparison_);
    // Each pane takes its share of a larger dialog, the comparison too.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 2);
    splitter->setChildrenCollapsible(false);
    // A shared entry's link, compared with the one chosen entry.
    link_ = new QLineEdit(page);
    link_->setAccessibleName(tr("Link eines geteilten Ergebnisses"));
    link_->setPlaceholderText(tr("https://…/eintrag/….html"));
    compareLink_ = new QPushButton(tr("&Mit Link vergleichen"), page);
    compareLink_->setToolTip(tr("Den gewählten Eintrag mit dem Ergebnis hinter dem Link vergleichen"));
    // Stays off until exactly one entry is chosen, which SelectionChanged checks.
    compareLink_->setEnabled(false);
    // Where "Senden" goes: the collector's address, or mail.
    collector_ = new QLineEdit(page);
    collector_->setAccessibleName(tr("Adresse des Sammlers"));
    collector_->setPlaceholderText(tr("https://… (leer: per Mail)"));
    byMail_ = new QCheckBox(tr("per &Mail"), page);
    byMail_->setToolTip(tr("Per Mail senden, auch wenn eine Adresse eingetragen ist"));
    collectorProblem_ = new QLabel(page);
    // The message can contain the path of the settings file, which must appear as it is and not be
    // read as markup.
    collectorProblem_->setTextFormat(Qt::PlainText);
    collectorProblem_->hide();
    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(tr("Vergleich mit:"), page), 0, 0);
    rows->addWidget(link_, 0, 1);
    rows->addWidget(compareLink_, 0, 2);
    rows->addWidget(new QLabel(tr("Senden an:"), page), 1, 0);
    rows->addWidget(collector_, 1, 1);
    rows->addWidget(byMail_, 1, 2);
    rows->addWidget(collectorProblem_, 2, 1, 1, 2);
    rows->setColumnStretch(1, 1);
    pageLayout->addWidget(summary_);
    pageLayout->addWidget(splitter, 1);
    pageLayout->addLayout(rows);
    tabs_->addTab(page, tr("Verlauf"));
    // The last good copy is kept beside the history.
    ReferenceSettings references;
    references.cacheFolder = folder_;
    references_ = new ReferencesPanel(references, ReferenceSettings::DefaultSource());
    tabs_->addTab(references_, tr("Vergleichswerte"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    sendButton_ = buttons->addButton(tr("&Senden"), QDialogButtonBox::ActionRole);
    sendButton_->setAccessibleDescription(tr("Sendet den gewählten Eintrag mit seinem Bericht. Taste: Alt+S"));
    sendButton_->setToolTip(tr("Den gewählten Eintrag senden (Alt+S)"));
    sendButton_->setEnabled(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(sendButton_, &QPushButton::clicked, this, &HistoryDialog::SendChosen);
    // The table gets its selection model from setModel, so this connection has to come after that
    // call.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &HistoryDialog::SelectionChanged);
    connect(compareLink_, &QPushButton::clicked, this, &HistoryDialog::CompareWithLink);
    // Enter in the field works even while the button is disabled, so CompareWithLink checks its
    // conditions itself.
    connect(link_, &QLineEdit::returnPressed, this, &HistoryDialog::CompareWithLink);
    // Fires on Enter or when the field loses focus, not at each key, so a half-typed address is
    // not judged while it is being typed. Until SetSending has named a settings file, SaveSending
    // does nothing.
    connect(collector_, &QLineEdit::editingFinished, this, &HistoryDialog::SaveSending);
    connect(byMail_, &QCheckBox::toggled, this, &HistoryDialog::SaveSending);
    // A first loader with default limits, so that `linked_` is valid even if SetSending is not
    // called; SetSending replaces it.
    linked_ = new SharedReport(SharedReport::DefaultLimits(), this);
    connect(linked_, &SharedReport::Finished, this, &HistoryDialog::ShowLinked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buttons);
    resize(760, 620);
}

HistoryDialog::~HistoryDialog() = default;

// Can be called again to refresh the dialog. If reading fails, the model is left alone: the table
// and chart keep the entries they had, and only the summary and a message tell of the failure.
void HistoryDialog::Load()
{
    HistoryContents contents;
    try {
        contents = HistoryFile(folder_).Load();
    } catch (const HistoryError& e) {
        summary_->setText(tr("Der Verlauf konnte nicht gelesen werden."));
        ShowMessage(e.Message());
        return;
    }
    // The model comes first, because the chart, the summary and the reference values all read from
    // it. Only the entries are moved out of `contents`; its notice is still needed below.
    model_->SetHistory(std::move(contents.entries));
    chart_->update();
    summary_->setText(SummaryText());
    PlaceResults();
    if (!model_->Entries().empty())
        table_->scrollToBottom();
    // A notice is told once, not again at each refresh after a run.
    if (!contents.notice.isEmpty() && contents.notice != toldNotice_)
        ShowMessage(contents.notice);
    // An empty notice is remembered too, so one that went away and comes back is told again.
    toldNotice_ = contents.notice;
}

QString HistoryDialog::SummaryText() const
{
    const auto& points = model_->Points();
    if (points.empty())
        return tr("Der Verlauf ist noch leer: jeder gemessene Lauf kommt hinein.");
    QString text = tr("%n Eintrag/Einträge.", nullptr, int(points.size()));
    const TimelinePoint& last = points.back();
    // Both changes must be known for this sentence; otherwise the text ends after the number of
    // entries.
    if (last.changeFromPreviousPercent && last.changeFromFirstPercent)
        text += QLatin1Char(' ')
            + tr("Der letzte Lauf: %1 zum vorigen, %2 zum ersten.")
                  .arg(HistoryTableModel::PercentText(last.changeFromPreviousPercent),
                       HistoryTableModel::PercentText(last.changeFromFirstPercent));
    return text;
}

// May come before or after Load, since both end in PlaceResults and that works with whatever is
// there so far.
void HistoryDialog::SetMachine(const QString& processorModel, std::optional<std::int32_t> storedBest)
{
    processorModel_ = processorModel;
    storedBest_ = storedBest;
    PlaceResults();
}

// Hands the references panel up to two results, a best score and the latest median, along with the
// processor they belong to. It rebuilds the list from scratch at each call, so nothing has to be
// updated piece by piece.
void HistoryDialog::PlaceResults()
{
    const auto& entries = model_->Entries();
    const auto& points = model_->Points();
    QList<ReferenceText::Result> results;
    // A stored best above 0 takes precedence, and the history is searched only without one. The
    // two are not compared, even if the history holds a higher score.
    if (storedBest_ && *storedBest_ > 0) {
        results << ReferenceText::Result{tr("Bestwert (result.bh)"), *storedBest_};
    } else {
        // Only entries that are Exact() take part: with 4800 from an exact entry and 5100 from
        // another, the result is 4800. `best` stays empty when no entry qualifies, and then no
        // line is added.
        std::optional<std::int32_t> best;
        for (const HistoryEntry& entry : entries)
            if (const auto score = entry.BestScore(); score && entry.Exact() && (!best || *score > *best))
                best = score;
        if (best)
            results << ReferenceText::Result{tr("Bestwert im Verlauf"), *best};
    }
    // The median can lie between two whole scores, while the panel takes whole numbers: 5000.5
    // becomes 5001. An empty history or a last entry without a score adds nothing.
    if (!points.empty() && points.back().score)
        results << ReferenceText::Result{
            tr("Letzter Eintrag (Nr. %1, Median)").arg(QLocale().toString(points.back().number)),
            std::int32_t(std::lround(*points.back().score))};
    // Without a model from SetMachine, the one recorded in the latest entry is used; it may be
    // unknown as well, which leaves the text empty.
    QString model = processorModel_;
    if (model.isEmpty() && !entries.empty())
        model = entries.back().conditions.processorModel.value_or(QString());
    references_->SetResults(model, results);
}

// Replaces the current selection. All rows are gathered first and set in one step, so
// SelectionChanged does not run for each row in between. Numbers count from 1 and rows from 0, and
// each row is selected across all columns so that ChosenNumbers finds it again.
void HistoryDialog::Choose(const std::vector<int>& numbers)
{
    QItemSelection selection;
    for (const int number : numbers)
        selection.select(model_->index(number - 1, 0), model_->index(number - 1, HistoryTableModel::ColumnCount - 1));
    table_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

std::vector<int> HistoryDialog::ChosenNumbers() const
{
    std::vector<int> numbers;
    for (const QModelIndex& row : table_->selectionModel()->selectedRows())
        numbers.push_back(row.row() + 1);
    // The rows do not come in a guaranteed order. Sorting puts the lower number first in a
    // comparison: choosing 9 and then 3 still compares 3 with 9.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void HistoryDialog::SetSending(const QString& settingsFile, const QString& defaultAddress, const HttpLimits& limits)
{
    // Without a file name SaveSending returns at once. setChecked below emits toggled when the
    // state changes, and that would otherwise save the settings while they are still being loaded.
    settingsFile_ = QString();
    const SubmissionChoice choice = SubmissionChoice::Load(settingsFile, defaultAddress);
    collector_->setText(choice.address);
    byMail_->setChecked(choice.byMail);
    settingsFile_ = settingsFile;
    // Only the additional authorities are taken from `limits`; the other limits for loading a
    // shared report stay at their defaults.
    HttpLimits linkLimits = SharedReport::DefaultLimits();
    linkLimits.extraAuthorities = limits.extraAuthorities;
    // Deleting the loader also ends its connection, so a report still on its way no longer reaches
    // ShowLinked. The new loader has to be connected again.
    delete linked_;
    linked_ = new SharedReport(linkLimits, this);
    connect(linked_, &SharedReport::Finished, this, &HistoryDialog::ShowLinked);
    // If a load was cut off above, the button was still disabled for it and no Finished will
    // enable it again, so its state is set here.
    compareLink_->setEnabled(ChosenNumbers().size() == 1);
}

void HistoryDialog::SaveSending()
{
    // Covers the time before SetSending and the moment in which it fills the fields.
    if (settingsFile_.isEmpty())
        return;
    const SubmissionChoice choice{collector_->text().trimmed(), byMail_->isChecked()};
    // An empty address is allowed and means sending by mail. Any other address must pass the
    // check; one that fails is not saved, and the reason appears below the field.
    const QString problem = choice.address.isEmpty() ? QString() : SubmissionSettings::AddressProblem(choice.address);
    collectorProblem_->setText(problem.isEmpty() ? QString() : tr("Nicht gespeichert: %1.").arg(problem));
    collectorProblem_->setVisible(!problem.isEmpty());
    // Saving is tried only for an acceptable address, so this message does not cover up the one
    // about the address.
    if (problem.isEmpty() && !choice.Save(settingsFile_)) {
        collectorProblem_->setText(tr("Die Einstellung ließ sich nicht in %1 speichern.").arg(settingsFile_));
        collectorProblem_->show();
    }
}

bool HistoryDialog::LoadingLink() const
{
    return linked_->Busy();
}

void HistoryDialog::CompareWithLink()
{
    const std::vector<int> numbers = ChosenNumbers();
    const QString link = link_->text().trimmed();
    // One load at a time: a second Enter while a report is being fetched has no effect.
    if (numbers.size() != 1 || link.isEmpty() || linked_->Busy())
        return;
    // The selection may change while the report loads. The number is kept so that the comparison
    // is made with the entry chosen at the start.
    linkedEntry_ = numbers[0];
    compareLink_->setEnabled(false);
    comparison_->setPlainText(tr("Der Bericht hinter %1 wird geladen …").arg(link));
    linked_->Load(link);
}

void HistoryDialog::ShowLinked(const SharedReportResult& result)
{
    // Evaluated anew, as the selection may be a different one than when the load began.
    compareLink_->setEnabled(ChosenNumbers().size() == 1);
    if (!result.error.isEmpty()) {
        comparison_->setPlainText(result.error);
        return;
    }
    const auto& entries = model_->Entries();
    // Load may have replaced the entries in the meantime, so the remembered number is checked
    // against the current list before it is used.
    if (linkedEntry_ < 1 || std::size_t(linkedEntry_) > entries.size())
        return;
    try {
        const Comparison comparison =
            Comparison::Of(ComparisonSample::FromEntries(entries, {linkedEntry_},
                                                         tr("Eintrag %1").arg(QLocale().toString(linkedEntry_))),
                           ComparisonSample::FromReport(result.report, result.link));
        comparison_->setPlainText(comparison.Text());
    } catch (const Exception& e) {
        comparison_->setPlainText(e.Message());
    }
}

// Decides from the number of chosen rows what the pane below shows: for one entry the collector's
// stored answer, if there is one, for two their comparison, otherwise nothing. The buttons are set
// first, so that they are right whichever way the method returns.
void HistoryDialog::SelectionChanged()
{
    const std::vector<int> numbers = ChosenNumbers();
    sendButton_->setEnabled(numbers.size() == 1 && bool(send_));
    // During a load the button stays off even if another single entry is chosen; ShowLinked
    // enables it again.
    compareLink_->setEnabled(numbers.size() == 1 && !linked_->Busy());
    if (numbers.size() == 1) {
        // An entry sent over HTTPS shows the collector's answer, its link to copy.
        const HistoryEntry& entry = model_->Entries()[std::size_t(numbers[0] - 1)];
        // An entry without a readable answer gives nullopt, and clearing the pane brings back its
        // placeholder text.
        const std::optional<SubmissionAnswer> answer = SubmissionAnswer::FromJson(entry.sent);
        if (answer)
            comparison_->setPlainText(
                tr("Gesendet an %1 am %2:")
                    .arg(entry.sent.value(QStringLiteral("collector")).toString(),
                         QLocale().toString(
                             QDateTime::fromString(entry.sent.value(QStringLiteral("sent_at")).toString(), Qt::ISODate)
                                 .toLocalTime(),
                             QLocale::ShortFormat))
                + QLatin1Char('\n') + answer->Text());
        else
            comparison_->clear();
        return;
    }
    if (numbers.size() != 2) {
        comparison_->clear();
        return;
    }
    const QLocale locale;
    const auto& entries = model_->Entries();
    try {
        // The lower number is the first side, because ChosenNumbers sorts.
        const Comparison comparison = Comparison::Of(
            ComparisonSample::FromEntries(entries, {numbers[0]}, tr("Eintrag %1").arg(locale.toString(numbers[0]))),
            ComparisonSample::FromEntries(entries, {numbers[1]}, tr("Eintrag %1").arg(locale.toString(numbers[1]))));
        comparison_->setPlainText(comparison.Text());
    } catch (const Exception& e) {
        // If the two cannot be compared, the reason takes the place of the comparison and no
        // message box interrupts the selecting.
        comparison_->setPlainText(e.Message());
    }
}

void HistoryDialog::SendChosen()
{
    const std::vector<int> numbers = ChosenNumbers();
    if (numbers.size() != 1 || !send_)
        return;
    // The dialog passes on the entry and its number from 1; the sending itself is left to the
    // function given to the constructor.
    send_(model_->Entries()[std::size_t(numbers[0] - 1)], numbers[0]);
}

} // namespace kw
