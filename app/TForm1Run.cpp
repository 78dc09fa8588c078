// The timed benchmark run behind "Start" and its evaluation.
#include "app/TForm1.h"

#include "bench/Logarithmus.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TGauge.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TSpeedButton.h"

namespace kw {

void TForm1::Logarithmus(RenderSurface& surface, std::int32_t limit)
{
    kw::Logarithmus(surface, limit);
}

void TForm1::Button1Click()
{
    TSpeedButton* const mainButtons[] = {Button1, Button2, Button3, Button4, Button5};
    Image1->hide();
    for (TSpeedButton* button : mainButtons)
        button->setEnabled(false);
    Label2->SetCaption(LocalSystemText);

    try {
        RunStart = services_.now();
        Logarithmus(*Image1, Scoring::IterationLimit);
        RunEnd = services_.now();
        Auswertung();
    } catch (...) {
        // A failed drawing or save must not leave the window without a usable button.
        Image1->show();
        for (TSpeedButton* button : mainButtons)
            button->setEnabled(true);
        throw;
    }

    Image1->show();
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    Button3->setEnabled(true);
    Button3->show();
    Button4->setEnabled(true);
    Button5->setEnabled(true);
}

void TForm1::Auswertung()
{
    ClockMHz = ClockMHzFrom(services_.measureClock());
    LastScore = Scoring::Score(RunEnd - RunStart);

    if (LastScore < 0) {
        ShowMessage(QStringLiteral("Dein System ist so grottenschlecht, dass das Ergebnis negativ ist."));
    } else {
        Label_Blobbs->SetCaption(QString::number(LastScore));
        Label2->SetCaption(QStringLiteral("Lokales System (%1MHz): %2 Punkte").arg(ClockMHz).arg(Label_Blobbs->Caption()));
        Gauge2->SetProgress(Scoring::GaugeValue(LastScore));
    }

    if (LastScore > BestScore) {
        BestScore = LastScore;
        Label_bestbefore->SetCaption(QStringLiteral("Dein bestes Ergebnis: %1 Kw @ %2MHz").arg(LastScore).arg(ClockMHz));
        resultFile_.SaveBestResult(ClockMHz, LastScore);
    }
}

} // namespace kw
