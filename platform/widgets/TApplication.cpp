/*
 * Sets up the application and turns escaped exceptions into error boxes. notify wraps Qt's
 * dispatch and hands whatever comes out to HandleException, which has MessageOf word the error and
 * then shows it. The constructor also settles the widget style, which depends on the command line.
 */
#include "platform/widgets/TApplication.h"

#include "platform/Exceptions.h"
#include "platform/widgets/Dialogs.h"

namespace kw {

// StyleChosen is evaluated as an argument, before the QApplication base is constructed; that base
// removes the options it knows from argv, so a later look would miss -style.
TApplication::TApplication(int& argc, char** argv) : TApplication(argc, argv, StyleChosen(argc, argv)) {}

TApplication::TApplication(int& argc, char** argv, bool styleChosen) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kringelwert"));
    setDesktopFileName(QStringLiteral(KW_APP_ID));
    // One look on every desktop, whatever theme the session runs, unless the user
    // names a style on the command line.
    if (!styleChosen)
        setStyle(QStringLiteral("Fusion"));
}

bool TApplication::StyleChosen(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        QByteArray arg(argv[i]);
        // Dropping one dash lets "--style=x" and "-style=x" meet the same test.
        if (arg.startsWith("--"))
            arg.remove(0, 1);
        if ((arg == "-style" && i + 1 < argc) || arg.startsWith("-style="))
            return true;
    }
    return false;
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException();
        // The event counts as handled, and the event loop goes on.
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
    // Rethrowing is how the type behind an exception_ptr is found. std::bad_alloc has to be caught
    // before std::exception, its base, or its own text would never be used.
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return tr("Zu wenig Arbeitsspeicher");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return tr("Unbekannter Fehler");
    }
}

} // namespace kw
