// The free view: the set drawn at the window's own size with a chosen iteration count,
// without timing or scoring, and saved as a bitmap on request. The main window stays
// disabled while it is open.
//
// Its controls keep the names of the design this program was built from, like the main
// window's (see app/TForm1.h). What they are:
//   GroupBox1  the settings panel; Label1 "Iterationen:", Edit1 and UpDown1 the count in
//              thousands, Label2 "x 10 ³"
//   Button1    "Start": draws at the window's size (Button1Click)
//   Button2    "Save As Bitmap": SaveDialog1, then the BMP (Button2Click)
//   Button3    "<< Hide": hides the panel; Button5 ">>" in the corner brings it back
//   Button4    the red power symbol: closes the free view and releases the main window
//   Edit2      hidden, kept from the design
#pragma once

#include <QCoreApplication>
#include "freeview/FreeViewHost.h"

#include <QWidget>
#include <memory>

class QGroupBox;
class QLineEdit;

namespace kw {

class TImage;
class TLabel;
class TSaveDialog;
class TSpeedButton;
class TUpDown;

class TForm2 : public QWidget {
    // Texts are translated under the class's own name (it has no Q_OBJECT).
    Q_DECLARE_TR_FUNCTIONS(TForm2)

public:
    // Outer size, frame and caption bar included; also the smallest the window gets.
    static constexpr int DesignWidth = 205;
    static constexpr int DesignHeight = 158;

    explicit TForm2(FreeViewHost host);
    ~TForm2() override;

    // The newest free view still alive, or nullptr.
    static TForm2* Current();

    // Controls, in creation order of the design.
    QGroupBox* GroupBox1 = nullptr;
    TLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TLabel* Label2 = nullptr;
    TSpeedButton* Button3 = nullptr;
    TSpeedButton* Button1 = nullptr;
    TSpeedButton* Button2 = nullptr;
    TSpeedButton* Button4 = nullptr;
    TSpeedButton* Button5 = nullptr;
    QLineEdit* Edit2 = nullptr;
    std::unique_ptr<TSaveDialog> SaveDialog1;

    // The picture of the last Start; made anew by each Start, nullptr before the first.
    TImage* FreeViewImage = nullptr;

    // Handlers.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void FormResize();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    // Names and keys for screen readers and the keyboard; the look stays as it is.
    void DescribeControls();
    void ReleaseMainWindow();
    bool FitOuterSizeToFrame(); // false while the frame is not known yet

    static constexpr int FrameRetries = 40;
    static constexpr int FrameRetryMs = 25;

    FreeViewHost host_;
    bool placed_ = false;
    bool closingByButton_ = false;
};

} // namespace kw
