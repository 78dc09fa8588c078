// Answers the modal message boxes a test provokes and records what they said.
#pragma once

#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace kw::test {

struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QString detail;    // the smaller text below, if any
    QStringList shown; // what the box's labels show a reader, markup rendered as it would be
};

// What a label shows a reader: its text, or where it takes it for rich text, the rendering.
QString ShownText(const QLabel& label);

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
