// Kringelwert: an interactive processor benchmark that times a drawing of the
// Mandelbrot set. Builds the main window on the machine's real clock, time source,
// working directory and mail system, and runs until the main window is closed.
// With arguments it measures without a window (see cli/).
#include "glyphs/Glyphs.h"
#include "app/TForm1.h"
#include "bench/ClockProbe.h"
#include "cli/HeadlessCommand.h"
#include "freeview/TForm2.h"
#include "mail/SendmailTransport.h"
#include "platform/SystemTime.h"
#include "platform/WorkingDirectory.h"
#include "platform/widgets/TApplication.h"

int main(int argc, char** argv)
{
    // Any argument asks for a measurement without a window; no display is needed then.
    if (argc > 1)
        return kw::HeadlessCommand::Main(argc, argv);

    kw::TApplication app(argc, argv);
    app.setWindowIcon(kw::Glyphs::WindowIcon());

    kw::ProcessWorkingDirectory workingDirectory;
    kw::TForm1 form1(kw::Form1Services{[] { return kw::MeasureClock(); }, &kw::MonotonicMilliseconds,
                                       workingDirectory, kw::SendmailTransport::System()});
    form1.Form2 = form1.MakeFreeView();
    form1.show();
    return app.exec();
}
