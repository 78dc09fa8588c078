// Answers the modal message boxes a test provokes and records what they said.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

namespace kw::test {

struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QString detail; // the smaller text below, if any
};

class ModalWatcher : public QObject {
public:
    ModalWatcher();

    const QList<ShownBox>& Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

private:
    void Poll();

    QTimer timer_;
    QList<ShownBox> boxes_;
};

} // namespace kw::test
