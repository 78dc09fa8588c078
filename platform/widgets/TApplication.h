// The application object and the one place where an error that ended a handler is
// turned into the default error box, after which the program goes on. Handlers are
// connected through ConnectHandler, which catches there; notify is only the last
// resort for an error that leaves an event function of a control.
#pragma once

#include <QCoreApplication>
#include <QApplication>
#include <exception>

namespace kw {

class TApplication : public QApplication {
    // Texts are translated under the class's own name (it has no Q_OBJECT).
    Q_DECLARE_TR_FUNCTIONS(TApplication)

public:
    // Takes Qt's standard options from the arguments, as every Qt program does.
    TApplication(int& argc, char** argv);

    // Dispatches every event; an exception escaping a handler is shown, not fatal.
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the default error box for the exception in flight (call from a catch block),
    // or for the one given.
    static void HandleException();
    static void HandleException(std::exception_ptr error);
    static QString MessageOf(std::exception_ptr error);

private:
    TApplication(int& argc, char** argv, bool styleChosen);
    // Whether the arguments name a style (-style); read before Qt takes them out.
    static bool StyleChosen(int argc, char** argv);
};

// Runs a handler and stops an error at it (ConnectHandler, the creation of a window):
// an exception ends the handler and is shown in the default error box.
template <typename Handler>
void RunProtected(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        TApplication::HandleException();
    }
}

} // namespace kw
