#include "freeview/TForm2.h"

#include "bench/Logarithmus.h"
#include "glyphs/FreeViewGlyphs.h"
#include "freeview/GetSaveExt.h"
#include "platform/Convert.h"
#include "platform/Exceptions.h"
#include "platform/widgets/AccessibleWidgets.h"
#include "platform/widgets/ConnectHandler.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TSaveDialog.h"
#include "platform/widgets/TSpeedButton.h"
#include "platform/widgets/TUpDown.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QBuffer>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTimer>
#include <utility>

namespace kw {
namespace {

TForm2* currentFreeView = nullptr;

} // namespace

TForm2::TForm2(FreeViewHost host)
    // Parentless, so that disabling the main window leaves this one usable; a caption
    // bar without buttons or system menu.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), host_(std::move(host))
{
    // Before the title: Qt 6.8 describes the window to assistive technology as soon as the
    // title is set, and keeps that description; the program's says it is a window.
    InstallAccessibleWidgets();
    setWindowTitle(QStringLiteral("Form2"));
    // Only the main window keeps the program running; closing it ends the program
    // even while this one is shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(DialogFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
    // Until the window manager's frame is known the outer size equals the client size;
    // showEvent corrects both once it is.
    resize(DesignWidth, DesignHeight);
    setMinimumSize(DesignWidth, DesignHeight);

    CreateControls();
    ConnectHandlers();
    DescribeControls();
    currentFreeView = this;
}

TForm2::~TForm2()
{
    if (currentFreeView == this)
        currentFreeView = nullptr;
}

TForm2* TForm2::Current()
{
    return currentFreeView;
}

void TForm2::CreateControls()
{
    GroupBox1 = Place(new QGroupBox(this), 10, 10, 177, 103);
    // Opaque, so that the settings stay readable over the picture.
    GroupBox1->setAutoFillBackground(true);
    Label1 = PlaceAt(new TLabel(GroupBox1, tr("Iterationen:")), 8, 16);
    Edit1 = Place(new QLineEdit(QStringLiteral("1"), GroupBox1), 72, 12, 41, 21);
    Edit1->setReadOnly(true);
    UpDown1 = Place(new TUpDown(GroupBox1), 113, 12, 17, 21);
    UpDown1->SetMin(1);
    UpDown1->SetMax(1000);
    UpDown1->SetIncrement(10);
    UpDown1->SetPosition(1);
    UpDown1->SetAssociate(Edit1);
    //: After the iteration count: it counts thousands.
    Label2 = PlaceAt(new TLabel(GroupBox1, tr("x 10 ³")), 136, 16);
    Button3 = Place(new TSpeedButton(GroupBox1, QStringLiteral("<< Hide"), QPixmap()), 8, 40, 57, 25);
    Button1 = Place(new TSpeedButton(GroupBox1, tr("Start"), FreeViewGlyphs::Start()), 72, 40, 97, 25);
    Button2 = Place(new TSpeedButton(GroupBox1, QStringLiteral("Save As Bitmap"), FreeViewGlyphs::SaveBitmap()), 8, 72,
                    129, 25);
    Button4 = Place(new TSpeedButton(GroupBox1, QString(), FreeViewGlyphs::Close()), 144, 72, 26, 26);

    Button5 = Place(new TSpeedButton(this, QStringLiteral(">>"), QPixmap()), 0, 0, 23, 22);
    Button5->hide();
    Edit2 = Place(new QLineEdit(this), 191, 40, 32, 21);
    Edit2->hide();

    SaveDialog1 = std::make_unique<TSaveDialog>(this, host_.workingDirectory);
    SaveDialog1->SetFilter(tr("Windows-Bitmap (*.bmp)"));
}

void TForm2::ConnectHandlers()
{
    ConnectHandler(Button1, &TSpeedButton::clicked, this, &TForm2::Button1Click);
    ConnectHandler(Button2, &TSpeedButton::clicked, this, &TForm2::Button2Click);
    ConnectHandler(Button3, &TSpeedButton::clicked, this, &TForm2::Button3Click);
    ConnectHandler(Button4, &TSpeedButton::clicked, this, &TForm2::Button4Click);
    ConnectHandler(Button5, &TSpeedButton::clicked, this, &TForm2::Button5Click);
}

void TForm2::Button1Click()
{
    delete FreeViewImage;
    FreeViewImage = nullptr;
    // The picture takes the client area's size of this moment and keeps it: a resize
    // does not stretch it, the next Start draws at the new size.
    FreeViewImage = new TImage(this);
    FreeViewImage->setAccessibleName(tr("Apfelmännchen"));
    FreeViewImage->setGeometry(rect());
    FreeViewImage->show();
    FreeViewImage->lower();

    TCanvas& canvas = FreeViewImage->Canvas();
    canvas.SetBrushColor(palette().color(QPalette::Button).rgb());
    canvas.SetPenColor(qRgb(0, 0, 0));
    // Measured by the outer window, so only the top and left edges of the outline fall
    // inside the picture when there is a frame.
    const QRect outer = frameGeometry();
    canvas.Rectangle(0, 0, outer.width(), outer.height());

    Button1->setEnabled(false);
    Button2->setEnabled(false);
    UpDown1->setEnabled(false);
    Edit1->setEnabled(false);
    const std::int32_t count = StrToInt(Edit1->text() + QStringLiteral("000"));
    Logarithmus(*FreeViewImage, count);
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    UpDown1->setEnabled(true);
    Edit1->setEnabled(true);
    FreeViewImage->update();
}

void TForm2::Button2Click()
{
    if (!FreeViewImage)
        return;
    // The dialog moves the working directory; the best-result file is looked for there,
    // so it goes back however this ends.
    const auto restore = qScopeGuard([this] { host_.workingDirectory.SetCurrent(host_.startFolder()); });
    if (!SaveDialog1->Execute())
        return;
    QString name = SaveDialog1->FileName();
    if (GetSaveExt(name).isEmpty())
        name += QStringLiteral(".bmp");

    // Written beside the target and renamed over it only when every byte is on disk:
    // a full disk leaves neither a cut picture nor an emptied older file.
    // Unbuffered, and the picture handed over in one write that is checked whole: a write
    // that fails only when a buffer is flushed at the commit goes unnoticed by the commit.
    QSaveFile file(host_.workingDirectory.FilePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFCreateError(name);
    // Always a bitmap, whatever extension the name carries.
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "BMP").write(FreeViewImage->Picture().Image()) || file.write(bitmap) != bitmap.size()) {
        file.cancelWriting();
        throw EWriteError(name);
    }
    if (!file.commit())
        throw EWriteError(name);
}

void TForm2::Button3Click()
{
    GroupBox1->hide();
    Button5->show();
    Button5->raise();
}

void TForm2::Button5Click()
{
    GroupBox1->show();
    Button5->hide();
}

void TForm2::Button4Click()
{
    closingByButton_ = true;
    close();
    closingByButton_ = false;
    ReleaseMainWindow();
}

void TForm2::FormResize()
{
    Button2->setEnabled(false);
}

void TForm2::ReleaseMainWindow()
{
    host_.releaseMainWindow();
}

void TForm2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    CentreOnScreen(*this);
    // A window manager reports its frame only after it has taken the window on, which
    // may be a moment after the show; ask again for a second at most.
    if (!FitOuterSizeToFrame()) {
        auto* retry = new QTimer(this);
        connect(retry, &QTimer::timeout, this, [this, retry, tries = 0]() mutable {
            if (FitOuterSizeToFrame() || ++tries == FrameRetries)
                retry->deleteLater();
        });
        retry->start(FrameRetryMs);
    }
}

bool TForm2::FitOuterSizeToFrame()
{
    // The design's size is the outer one; the frame comes off the client area.
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull())
        return false;
    const QSize client(DesignWidth - frame.width(), DesignHeight - frame.height());
    setMinimumSize(client);
    resize(client);
    CentreOnScreen(*this);
    return true;
}

void TForm2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm2::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Closed by the window system (a key, the window manager): the main window must not
    // stay disabled.
    if (!closingByButton_ && event->isAccepted())
        ReleaseMainWindow();
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kw
