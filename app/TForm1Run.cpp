// The timed benchmark run behind "Start" and its evaluation.
#include "app/TForm1.h"

#include "bench/RunTexts.h"
#include "bench/TimedDrawing.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TGauge.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TSpeedButton.h"

#include <QScopeGuard>

namespace kw {

void TForm1::Button1Click()
{
    TSpeedButton* const mainButtons[] = {Button1, Button2, Button3, Button4, Button5};
    Image1->hide();
    for (TSpeedButton* button : mainButtons)
        button->setEnabled(false);
    Label2->SetCaption(LocalSystemText);
    DescribeResults();
    running_ = true;
    const auto runEnds = qScopeGuard([this] { running_ = false; });

    try {
        const TimedSpan span = TimeDrawing(*Image1, services_.now);
        RunStart = span.start;
        RunEnd = span.end;
        RunProcessor = span.processor;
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
        ShowMessage(RunTexts::NegativeScore());
    } else {
        Label_Blobbs->SetCaption(QString::number(LastScore));
        //: After the clock rate of "Lokales System": the score of the run.
        Label2->SetCaption(RunTexts::LocalSystem(ClockMHz) + tr("%1 Punkte").arg(Label_Blobbs->Caption()));
        Gauge2->SetProgress(Scoring::GaugeValue(LastScore));
    }

    const bool newBest = LastScore > BestScore;
    if (newBest) {
        BestScore = LastScore;
        Label_bestbefore->SetCaption(RunTexts::NewBest(LastScore, ClockMHz));
        resultFile_.SaveBestResult(ClockMHz, LastScore);
    }
    // After the save: a failed one is told by its error box instead.
    if (LastScore >= 0)
        AnnounceResult(newBest);
    RecordInHistory();
    RefreshHistoryView();
}

} // namespace kw
