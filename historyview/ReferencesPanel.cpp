/*
 * Turns a source typed by the user into a text that places their results among the loaded figures.
 * A click or Return starts Load(), which disables the button and hands the source to the loader;
 * the loader's Finished signal leads to Show(), which enables the button again and keeps an
 * outcome that has figures. Figures and results arrive independently, so Show() and SetResults()
 * both end in ShowFigures(), which builds the text anew from what is held.
 */
#include "historyview/ReferencesPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kw {
namespace {

QLabel* PlainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Model names and nicknames come from a stranger's file: never rich text or links.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The figures label takes all spare height, and a label's default would centre a short text
    // vertically in it.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

ReferencesPanel::ReferencesPanel(ReferenceSettings settings, const QString& defaultSource, QWidget* parent)
    : QWidget(parent)
{
    auto* sourceLabel = new QLabel(tr("&Quelle:"), this);
    source_ = new QLineEdit(defaultSource, this);
    source_->setPlaceholderText(tr("Dateipfad oder https://…/rangliste.json"));
    source_->setAccessibleName(tr("Quelle der Vergleichswerte"));
    source_->setAccessibleDescription(tr("Ein Dateipfad oder eine http(s)-Adresse einer Rangliste des Sammlers."));
    // The "&" in the label's text makes a shortcut only with a buddy: it moves the focus to the
    // source field.
    sourceLabel->setBuddy(source_);
    loadButton_ = new QPushButton(tr("&Laden"), this);
    loadButton_->setAccessibleDescription(tr("Lädt die Vergleichswerte; das Fenster bleibt dabei bedienbar."));

    status_ = PlainLabel(this);
    // No accessible names of their own: a screen reader reads the texts themselves.
    status_->setAccessibleDescription(tr("Zustand des Ladens"));
    status_->setText(tr("Noch nichts geladen. Beim Laden wird nichts gesendet."));
    figures_ = PlainLabel(this);
    figures_->setAccessibleDescription(tr("Wo die eigenen Ergebnisse unter den Vergleichswerten stehen"));

    auto* row = new QHBoxLayout;
    row->addWidget(sourceLabel);
    row->addWidget(source_, 1);
    row->addWidget(loadButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(status_);
    layout->addWidget(figures_, 1);

    connect(loadButton_, &QPushButton::clicked, this, &ReferencesPanel::Load);
    connect(source_, &QLineEdit::returnPressed, this, &ReferencesPanel::Load);
    // Comes last because MakeLoader() enables the button, which must exist by then.
    MakeLoader(std::move(settings));
}

ReferencesPanel::~ReferencesPanel() = default;

void ReferencesPanel::MakeLoader(ReferenceSettings settings)
{
    // Null on the first call, where delete does nothing. Later the old loader's connection goes
    // with it, so no late answer can reach Show().
    delete loader_; // ends its download without an answer
    loader_ = new ReferenceLoader(std::move(settings), this);
    connect(loader_, &ReferenceLoader::Finished, this, &ReferencesPanel::Show);
    // A load cut off above never reaches Show(), so the button is released here; otherwise Busy()
    // would stay true.
    loadButton_->setEnabled(true);
}

void ReferencesPanel::SetSettings(ReferenceSettings settings)
{
    MakeLoader(std::move(settings));
}

// Needs no new load: figures already held are placed against the new results, and before the first
// load the text stays empty.
void ReferencesPanel::SetResults(const QString& model, const QList<ReferenceText::Result>& results)
{
    model_ = model;
    results_ = results;
    ShowFigures();
}

// The button's enabled state is the only record of a running load, so disabling it for another
// reason would also report busy.
bool ReferencesPanel::Busy() const
{
    return !loadButton_->isEnabled();
}

void ReferencesPanel::Load()
{
    const QString source = source_->text().trimmed();
    if (source.isEmpty()) {
        status_->setText(tr("Bitte einen Dateipfad oder eine http(s)-Adresse angeben."));
        return;
    }
    // Done before the loader is called, so that Show() has the last word on the button whenever
    // the answer comes.
    loadButton_->setEnabled(false);
    status_->setText(tr("Lade %1 …").arg(source));
    loader_->Load(source);
}

void ReferencesPanel::Show(const ReferenceOutcome& outcome)
{
    loadButton_->setEnabled(true);
    QStringList status;
    if (!outcome.error.isEmpty())
        status << outcome.error;
    // Error and figures can come together: with a cached copy the status reads the error, then the
    // sentence about the last good copy, then any note.
    if (outcome.data) {
        shown_ = outcome;
        if (outcome.fromCache)
            status << tr("Gezeigt wird die letzte gute Kopie.");
        else if (outcome.error.isEmpty())
            // The figures begin with where they come from and how old they are; said once.
            status << tr("Die Vergleichswerte sind geladen.");
    }
    if (!outcome.note.isEmpty())
        status << outcome.note;
    // An error without figures leaves the figures shown before as they were.
    status_->setText(status.join(QLatin1Char(' ')));
    ShowFigures();
    // Emitted last, so a listener finds both labels and Busy() up to date.
    emit Loaded();
}

void ReferencesPanel::ShowFigures()
{
    figures_->setText(shown_ ? ReferenceText::Describe(*shown_, model_, results_) : QString());
}

} // namespace kw
