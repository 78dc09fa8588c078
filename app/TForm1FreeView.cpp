// Opening the free view from the main window.
#include "app/TForm1.h"

#include "freeview/TForm2.h"

namespace kw {

void TForm1::Button4Click()
{
    setEnabled(false);
    Form2.reset();
    Form2 = MakeFreeView();
    Form2->show();
}

std::unique_ptr<TForm2> TForm1::MakeFreeView()
{
    return std::make_unique<TForm2>(FreeViewHost{
        WorkDir(),
        [this] { return StartDir; },
        [this] {
            setEnabled(true);
            activateWindow();
            setFocus();
        },
    });
}

} // namespace kw
