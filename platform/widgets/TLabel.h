// A label that sizes itself to its text. A CR LF in the caption starts a new line. Given a
// widest size, a longer caption shrinks its font to fit instead of growing past it.
#pragma once

#include <QLabel>

namespace kw {

class TLabel : public QLabel {
    Q_OBJECT

public:
    TLabel(QWidget* parent, const QString& caption);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // The widest the label may grow; 0 (the default) lets it grow with its text. The font
    // set before this call is the largest the caption is shown in.
    void SetMaxWidth(int width);

private:
    void FitFont();

    QString caption_;
    int maxWidth_ = 0;
    int designedPixelSize_ = 0;
};

} // namespace kw
