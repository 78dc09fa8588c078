// A label that sizes itself to its text. A CR LF in the caption starts a new line.
#pragma once

#include <QLabel>

namespace kw {

class TLabel : public QLabel {
    Q_OBJECT

public:
    TLabel(QWidget* parent, const QString& caption);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

private:
    QString caption_;
};

} // namespace kw
