#include "freeview/TForm2.h"

#include "app/TForm1.h"

namespace kw {

TForm2::TForm2(TForm1& form1)
    : QWidget(nullptr), form1_(form1)
{
    setWindowTitle(QStringLiteral("Form2"));
}

} // namespace kw
