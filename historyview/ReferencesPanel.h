// The history dialog's references tab: loads the collector's published figures from a
// path or an http(s) address without blocking the window, and shows where one's own best
// and latest results stand among real machines of the same processor model and among all
// senders. Everything from the file is shown as plain text, never interpreted.
#pragma once

#include "references/ReferenceLoader.h"
#include "references/ReferenceText.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kw {

class ReferencesPanel : public QWidget {
    Q_OBJECT

public:
    // `defaultSource` fills the source field (the build's default address; may be empty).
    ReferencesPanel(ReferenceSettings settings, const QString& defaultSource, QWidget* parent = nullptr);
    ~ReferencesPanel() override;

    // A load still running is ended without its answer.
    void SetSettings(ReferenceSettings settings);
    // The machine's processor model as it reports it (empty: unknown) and the results to
    // place; the figures shown follow at once.
    void SetResults(const QString& model, const QList<ReferenceText::Result>& results);
    // Loads from the source field; the answer comes later, on the event loop.
    void Load();
    bool Busy() const;

    QLineEdit* Source() const { return source_; }
    QPushButton* LoadButton() const { return loadButton_; }
    QLabel* Status() const { return status_; }
    QLabel* Figures() const { return figures_; }

signals:
    // A load has ended and its outcome is shown.
    void Loaded();

private:
    void MakeLoader(ReferenceSettings settings);
    void Show(const ReferenceOutcome& outcome);
    void ShowFigures();

    ReferenceLoader* loader_ = nullptr;
    QLineEdit* source_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* figures_ = nullptr;
    std::optional<ReferenceOutcome> shown_; // the last outcome with figures
    QString model_;
    QList<ReferenceText::Result> results_;
};

} // namespace kw
