/*
 * Lets tests see a window as assistive technology would. One half takes snapshots: it walks the
 * tree of accessible interfaces and copies role and texts into plain nodes. The other half records
 * events: while an AccessibleEventRecorder lives, Qt's update handler appends to a list shared by
 * the whole file. Its constructor switches accessibility on and its destructor restores the
 * earlier state, so only one recorder should be alive at a time.
 */
#include "AccessibleProbe.h"

#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace kw::test {
namespace {

// Kept at file level because Qt's update handler is a plain function pointer that carries no
// context.
QList<RecordedEvent> recorded;

void Record(QAccessibleEvent* event)
{
    // The values are copied now, since the event is only lent for the duration of the call and the
    // widget may change later.
    RecordedEvent e;
    e.object = event->object();
    e.type = event->type();
    if (event->type() == QAccessible::ValueChanged)
        e.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    if (QAccessibleInterface* iface = event->accessibleInterface())
        e.name = iface->text(QAccessible::Name);
    recorded.append(e);
}

QPlatformAccessibility* PlatformAccessibility()
{
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

// Depth first, each parent before its children; the starting interface itself is not added. An
// invisible child is skipped with everything below it.
void Walk(QAccessibleInterface* iface, QList<AccessibleNode>& nodes)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child || child->state().invisible)
            continue;
        nodes.append(AccessibleNode{child->object(), child->role(), child->text(QAccessible::Name),
                                    child->text(QAccessible::Description), child->text(QAccessible::Value)});
        Walk(child, nodes);
    }
}

} // namespace

QList<AccessibleNode> VisibleAccessibles(QWidget& window)
{
    QList<AccessibleNode> nodes;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&window))
        Walk(iface, nodes);
    return nodes;
}

AccessibleNode Accessible(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    // An object without an interface gives a default node, not an error.
    if (!iface)
        return {};
    return AccessibleNode{object, iface->role(), iface->text(QAccessible::Name), iface->text(QAccessible::Description),
                          iface->text(QAccessible::Value)};
}

// The previous handler and the active state are saved before anything is switched on, as the
// destructor needs both.
AccessibleEventRecorder::AccessibleEventRecorder()
    : previous_(QAccessible::installUpdateHandler(&Record)), wasActive_(QAccessible::isActive())
{
    recorded.clear();
    // Qt hands out events only while assistive technology listens, as a screen reader would.
    if (QPlatformAccessibility* platform = PlatformAccessibility())
        platform->setActive(true);
    if (!QAccessible::isActive())
        qFatal("accessibility cannot be switched on for this platform");
}

AccessibleEventRecorder::~AccessibleEventRecorder()
{
    if (QPlatformAccessibility* platform = PlatformAccessibility())
        platform->setActive(wasActive_);
    QAccessible::installUpdateHandler(previous_);
    recorded.clear();
}

const QList<RecordedEvent>& AccessibleEventRecorder::Events() const
{
    return recorded;
}

QList<RecordedEvent> AccessibleEventRecorder::EventsFor(const QObject* object, QAccessible::Event type) const
{
    QList<RecordedEvent> found;
    // Objects are compared by address only and never dereferenced.
    for (const RecordedEvent& e : recorded)
        if (e.object == object && e.type == type)
            found.append(e);
    return found;
}

void AccessibleEventRecorder::Clear()
{
    recorded.clear();
}

} // namespace kw::test
