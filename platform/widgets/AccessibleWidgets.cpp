/*
 * Supplies Qt's accessibility layer with interfaces for the custom controls, and words keys for
 * display. InstallAccessibleWidgets registers Describe as a factory; Qt calls it with a class name
 * and an object and gets an interface back, or null when the class is not covered. The gauge and
 * up-down interfaces keep no copy of the value: each query reads the widget itself. KeyText is
 * independent of all this and only builds a string.
 */
#include "platform/widgets/AccessibleWidgets.h"

#include "platform/widgets/TGauge.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TUpDown.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

namespace kw {
namespace {

class AccessibleGauge : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleGauge(TGauge* gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    // Clients reach the value methods through this call, so without the override they would find
    // no value. With two base classes the static_cast matters: it moves the pointer to the
    // QAccessibleValueInterface part before it becomes a void*.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Gauge()->ProgressText() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    QVariant currentValue() const override { return Gauge()->Progress(); }
    void setCurrentValue(const QVariant&) override {} // shows a result; nothing to set
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }

private:
    // Describe creates this interface only for a kw::TGauge, which is what makes the downcast
    // valid.
    TGauge* Gauge() const { return static_cast<TGauge*>(widget()); }
};

class AccessibleUpDown : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleUpDown(TUpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? QString::number(UpDown()->Position()) : QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return UpDown()->Position(); }
    // A value set by a client takes the same path as a step: SetPosition clamps it, updates the
    // associated edit and announces the change. A disabled control ignores it, as it ignores the
    // arrow keys.
    void setCurrentValue(const QVariant& value) override
    {
        if (UpDown()->isEnabled())
            UpDown()->SetPosition(value.toInt());
    }
    QVariant maximumValue() const override { return UpDown()->Max(); }
    QVariant minimumValue() const override { return UpDown()->Min(); }
    QVariant minimumStepSize() const override { return UpDown()->Increment(); }

private:
    TUpDown* UpDown() const { return static_cast<TUpDown*>(widget()); }
};

QAccessibleInterface* Describe(const QString& className, QObject* object)
{
    // Class names come from the meta-object and include the namespace. Renaming or moving a
    // control needs its string here changed too, or the match fails without any error.
    if (className == QLatin1String("kw::TGauge"))
        return new AccessibleGauge(static_cast<TGauge*>(object));
    if (className == QLatin1String("kw::TUpDown"))
        return new AccessibleUpDown(static_cast<TUpDown*>(object));
    if (className == QLatin1String("kw::TImage"))
        return new QAccessibleWidget(static_cast<TImage*>(object), QAccessible::Graphic);
    // The program's forms are plain widgets made windows; Qt would call them a client
    // area, and a screen reader would not take them for windows with a title.
    if (className == QLatin1String("QWidget") && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleWidgets()
{
    // A function-local static is initialised once, so the controls' constructors can all call this
    // and the factory is still registered a single time.
    static const bool installed = [] {
        QAccessible::installFactory(&Describe);
        return true;
    }();
    (void)installed;
}

QString KeyText(const QKeySequence& key)
{
    // PortableText gives the same English key names in every locale, so the replacements have
    // fixed text to match: "Ctrl+Shift+Q" becomes "Strg+Umschalt+Q" when no translation is loaded.
    QString text = key.toString(QKeySequence::PortableText);
    //: The modifier key as printed on a keyboard: Ctrl.
    text.replace(QStringLiteral("Ctrl+"), QCoreApplication::translate("KeyText", "Strg+"));
    //: The modifier key as printed on a keyboard: Shift.
    text.replace(QStringLiteral("Shift+"), QCoreApplication::translate("KeyText", "Umschalt+"));
    if (text == QLatin1String("Return") || text == QLatin1String("Enter"))
        return QCoreApplication::translate("KeyText", "Eingabetaste");
    return text;
}

} // namespace kw
