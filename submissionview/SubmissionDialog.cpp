/*
 * Carries one send at a time from Start to the shown answer. Start sets the widgets to waiting and
 * hands the mail to ResultSubmission; its Finished signal leads to Show, which fills in the answer
 * and emits Answered. The cancel button and reject() both ask Busy() first, so a send under way is
 * cancelled.
 */
#include "submissionview/SubmissionDialog.h"

#include "platform/widgets/Fonts.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kw {

SubmissionDialog::SubmissionDialog(SubmissionSettings settings, QWidget* parent)
    : QDialog(parent), open_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setWindowTitle(tr("Ergebnis senden"));
    setFont(DialogFont());
    submission_ = new ResultSubmission(std::move(settings), this);
    connect(submission_, &ResultSubmission::Finished, this, &SubmissionDialog::Show);

    status_ = new QLabel(this);
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    status_->setAccessibleName(tr("Stand des Sendens"));
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 0); // busy: no share of the answer is known beforehand
    progress_->setTextVisible(false);
    progress_->setAccessibleName(tr("Wird gesendet"));

    link_ = new QLineEdit(this);
    link_->setReadOnly(true);
    link_->setAccessibleName(tr("Link des Eintrags"));
    copy_ = new QPushButton(tr("Link &kopieren"), this);
    open_button_ = new QPushButton(tr("Im Browser ö&ffnen"), this);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(link_, 1);
    linkRow->addWidget(copy_);
    linkRow->addWidget(open_button_);
    for (QWidget* w : std::initializer_list<QWidget*>{link_, copy_, open_button_})
        w->hide();

    cancel_ = new QPushButton(tr("Abbrechen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);

    connect(copy_, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(link_->text()); });
    connect(open_button_, &QPushButton::clicked, this, [this] {
        // The field's text is parsed and its scheme tested at the click, so the button opens only
        // http(s), whatever address the row was given.
        const QUrl url(link_->text(), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")))
            open_(url);
    });
    // One button with two roles: it cancels a running send and leaves the dialog open for the
    // answer; otherwise it closes. Start and Show set its caption to match.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (submission_->Busy())
            submission_->Cancel();
        else
            accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(progress_);
    layout->addLayout(linkRow);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(480, 170);
}

SubmissionDialog::~SubmissionDialog() = default;

// Also clears away what an earlier answer left, the link row and the "Schließen" caption, so the
// dialog can be started again.
void SubmissionDialog::Start(const QByteArray& mail, const QString& what)
{
    // Both values go into one arg() call: a "%2" inside `what` is then not taken for a
    // placeholder.
    status_->setText(tr("%1 wird über HTTPS an den Sammler %2 gesendet …").arg(what, submission_->Settings().address));
    progress_->show();
    for (QWidget* w : std::initializer_list<QWidget*>{link_, copy_, open_button_})
        w->hide();
    cancel_->setText(tr("Abbrechen"));
    submission_->Send(mail);
}

void SubmissionDialog::reject()
{
    if (submission_->Busy())
        submission_->Cancel();
    QDialog::reject();
}

void SubmissionDialog::Show(const SubmissionAnswer& answer)
{
    progress_->hide();
    // Only the copy loses its link, so Text() does not repeat it; the row and Answered get the
    // full answer.
    SubmissionAnswer words = answer;
    words.link.clear(); // the link has a row of its own
    status_->setText(words.Text());
    link_->setText(answer.link);
    for (QWidget* w : std::initializer_list<QWidget*>{link_, copy_, open_button_})
        w->setVisible(!answer.link.isEmpty());
    cancel_->setText(tr("Schließen"));
    // Emitted last, when the widgets already show the answer.
    emit Answered(answer);
}

} // namespace kw
