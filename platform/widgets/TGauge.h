// A horizontal bar for 0 to 100 with its percentage written in the middle.
#pragma once

#include <QColor>
#include <QWidget>

namespace kw {

class TGauge : public QWidget {
    Q_OBJECT

public:
    TGauge(QWidget* parent, QColor barColor);

    int Progress() const { return progress_; }
    // Values outside 0 to 100 are held at the nearer end.
    void SetProgress(int value);
    // The percentage as the bar shows it, "40%".
    QString ProgressText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor barColor_;
    int progress_ = 0;
};

} // namespace kw
