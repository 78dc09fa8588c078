// Opening the free view from the main window.
#include "app/TForm1.h"

#include "freeview/TForm2.h"

namespace kw {

void TForm1::Button4Click()
{
    setEnabled(false);
    Form2.reset();
    Form2 = std::make_unique<TForm2>(*this);
    Form2->show();
}

} // namespace kw
