#include "platform/widgets/TApplication.h"

#include "platform/Exceptions.h"
#include "platform/widgets/Dialogs.h"

namespace kw {

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kringelwert"));
    setDesktopFileName(QStringLiteral(KW_APP_ID));
    // One look on every desktop, whatever theme the session runs.
    setStyle(QStringLiteral("Fusion"));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException();
        return true;
    }
}

void TApplication::HandleException()
{
    HandleException(std::current_exception());
}

void TApplication::HandleException(std::exception_ptr error)
{
    ShowExceptionBox(MessageOf(error));
}

QString TApplication::MessageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Zu wenig Arbeitsspeicher");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

} // namespace kw
