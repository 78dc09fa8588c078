// The mail panel and the hand-over of the result file to the mail system.
#include "app/TForm1.h"

namespace kw {

void TForm1::Button3Click() {}
void TForm1::SpeedButton1Click() {}
void TForm1::SpeedButton2Click() {}
void TForm1::Abschicken() {}
void TForm1::SendMail(const QString&, const QString&, const QString&, const QString&, const QString&,
                      const QString&, const QString&, const QString&, bool)
{
}

} // namespace kw
