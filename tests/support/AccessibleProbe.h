// Looks at windows the way a screen reader does, through Qt's accessibility interface,
// and records the accessibility events the program raises.
#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

namespace kw::test {

struct AccessibleNode {
    QObject* object = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QString value;
};

// Every accessible object below the window that is not invisible, depth first.
QList<AccessibleNode> VisibleAccessibles(QWidget& window);
// The accessible view of one control.
AccessibleNode Accessible(QObject* object);

struct RecordedEvent {
    QPointer<QObject> object;
    QAccessible::Event type = QAccessible::InvalidEvent;
    QVariant value; // ValueChanged: the new value
    QString name;   // the object's accessible name when the event came
};

// Collects the events while it lives; one at a time.
class AccessibleEventRecorder {
public:
    AccessibleEventRecorder();
    ~AccessibleEventRecorder();
    AccessibleEventRecorder(const AccessibleEventRecorder&) = delete;
    AccessibleEventRecorder& operator=(const AccessibleEventRecorder&) = delete;

    const QList<RecordedEvent>& Events() const;
    QList<RecordedEvent> EventsFor(const QObject* object, QAccessible::Event type) const;
    void Clear();

private:
    QAccessible::UpdateHandler previous_;
    bool wasActive_;
};

} // namespace kw::test
