// The window's send to a collector over HTTPS: while the answer is awaited the dialog says
// so, with a busy bar and "Abbrechen"; the window behind it stays usable. Then it shows the
// answer in words (plain text, selectable) and the entry's link as plain text, with a
// button to copy it and one to open it in the browser (only an http(s) address is opened).
// Nothing is sent again without the user.
#pragma once

#include "submission/ResultSubmission.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kw {

class SubmissionDialog : public QDialog {
    Q_OBJECT

public:
    // Opens the address in the browser; a test puts a recorder in its place.
    using OpenUrl = std::function<bool(const QUrl&)>;

    explicit SubmissionDialog(SubmissionSettings settings, QWidget* parent = nullptr);
    ~SubmissionDialog() override;

    // Sends the composed mail; `what` names it ("Dein bestes Ergebnis", "Eintrag 3").
    void Start(const QByteArray& mail, const QString& what);
    bool Busy() const { return submission_->Busy(); }
    void SetOpenUrl(OpenUrl open) { open_ = std::move(open); }

    QLabel* Status() const { return status_; }
    QProgressBar* Progress() const { return progress_; }
    QLineEdit* Link() const { return link_; }
    QPushButton* CopyButton() const { return copy_; }
    QPushButton* OpenButton() const { return open_button_; }
    QPushButton* CancelButton() const { return cancel_; }

signals:
    // The send has ended (answered, failed or cancelled) and the answer is shown.
    void Answered(const kw::SubmissionAnswer& answer);

protected:
    void reject() override; // Escape and the close button cancel a send under way

private:
    void Show(const SubmissionAnswer& answer);

    ResultSubmission* submission_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLineEdit* link_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* open_button_ = nullptr;
    QPushButton* cancel_ = nullptr;
    OpenUrl open_;
};

} // namespace kw
