#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace kw {
namespace {

void ShowBox(const QString& caption, const QString& text, QMessageBox::Icon icon, const QString& detail = QString())
{
    // No parent: the box is centred on the screen and blocks the whole application.
    QMessageBox box(icon, caption, text, QMessageBox::Ok);
    box.setInformativeText(detail);
    // A box tells a mail program's output, a server's answer, a file's name: plain text,
    // never markup, a link or a picture from the disk. The box passes the format on to the
    // detail's label only in some versions of Qt, so that label is set by its name.
    box.setTextFormat(Qt::PlainText);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        label->setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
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
