/*
 * Polls every 10 ms, because a modal box's own event loop still runs timers while the code that
 * opened it is blocked.
 */
#include "ModalWatcher.h"

#include <QAbstractButton>
#include <QApplication>

namespace kw::test {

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
    // Recorded before the answer below, which closes the box.
    boxes_.append(
        ShownBox{box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()), box->informativeText()});
    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
}

} // namespace kw::test
