// The free view: the set drawn at the window's own size with a chosen iteration count.
#pragma once

#include <QWidget>

namespace kw {

class TForm1;

class TForm2 : public QWidget {
public:
    explicit TForm2(TForm1& form1);

private:
    TForm1& form1_;
};

} // namespace kw
