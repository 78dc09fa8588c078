/*
 * Shows the message boxes through one helper, which returns to the caller only once the user has
 * closed the box.
 */
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace kw {
namespace {

void ShowBox(const QString& caption, const QString& text, QMessageBox::Icon icon, const QString& detail = QString())
{
    // No parent: the box is centred on the screen and blocks the whole application.
    QMessageBox box(icon, caption, text, QMessageBox::Ok);
    box.setInformativeText(detail);
    box.setWindowModality(Qt::ApplicationModal);
    // exec runs a nested event loop: timers and posted events are still delivered while the box is
    // open, so the state around a caller may have changed when it returns.
    box.exec();
}

QString ApplicationTitle()
{
    return QApplication::applicationName();
}

} // namespace

void ShowMessage(const QString& text)
{
    ShowBox(ApplicationTitle(), text, QMessageBox::NoIcon);
}

void ShowErrorBox(const QString& text, const QString& detail)
{
    ShowBox(QCoreApplication::translate("Dialogs", "Fehler"), text, QMessageBox::Critical, detail);
}

void ShowExceptionBox(const QString& text)
{
    ShowBox(ApplicationTitle(), text, QMessageBox::Critical);
}

} // namespace kw
