/*
 * Polls every 10 ms for an active message box, records it and closes it, which works while the box
 * blocks its caller because a modal box's own event loop still delivers timers.
 */
#include "ModalWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTextDocument>

namespace kw::test {

QString ShownText(const QLabel& label)
{
    const Qt::TextFormat format = label.textFormat();
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(label.text())))
        return label.text();
    QTextDocument document;
    if (format == Qt::MarkdownText)
        document.setMarkdown(label.text());
    else
        document.setHtml(label.text());
    return document.toPlainText();
}

ModalWatcher::ModalWatcher()
{
    connect(&timer_, &QTimer::timeout, this, &ModalWatcher::Poll);
    timer_.start(10);
}

void ModalWatcher::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    QStringList shown;
    for (const QLabel* label : box->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            shown << ShownText(*label);
    // Recorded before the box is answered, since closing it may end its life.
    boxes_.append(ShownBox{box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
                           box->informativeText(), shown});
    // Without an Ok button the box is rejected instead, so the blocked caller can go on.
    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
}

} // namespace kw::test
