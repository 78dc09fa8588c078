#include "TextFit.h"

#include "platform/widgets/TGauge.h"
#include "platform/widgets/TLabel.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace kw::test {
namespace {

QString NameOf(const QWidget& w)
{
    return QStringLiteral("%1 at %2,%3").arg(QString::fromLatin1(w.metaObject()->className())).arg(w.x()).arg(w.y());
}

QString SizeText(QSize s)
{
    return QStringLiteral("%1×%2").arg(s.width()).arg(s.height());
}

// The text a control shows, or an empty string for controls without one.
QString TextOf(const QWidget& w)
{
    if (const auto* label = qobject_cast<const QLabel*>(&w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(&w))
        return box->title();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&w))
        return edit->text();
    if (qobject_cast<const TGauge*>(&w))
        return QStringLiteral("100%"); // the widest percentage it writes
    return QString();
}

// Whether the text shows whole in its own control, and if not, why.
QString CutText(const QWidget& w, const QString& text)
{
    const QSize have = w.size();
    const auto* tool = qobject_cast<const QToolButton*>(&w);
    if (tool && tool->toolButtonStyle() == Qt::ToolButtonTextOnly) {
        // The small text-only buttons (">>") have no room for the usual margins.
        const int need = w.fontMetrics().horizontalAdvance(text) + 4;
        if (need > have.width() || w.fontMetrics().height() > have.height())
            return QStringLiteral("needs %1 pixels, has %2").arg(need).arg(have.width());
    } else if (qobject_cast<const QAbstractButton*>(&w)) {
        // The width the style asks for, margins included (a button elides a caption
        // it has no room for); the height only for the text: a button's hint also
        // asks for margins around its glyph that the design does not give.
        const QSize want(w.sizeHint().width(), w.fontMetrics().height() + 2);
        if (want.width() > have.width() || want.height() > have.height())
            return QStringLiteral("needs %1, has %2").arg(SizeText(want), SizeText(have));
    } else if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        // A label that wraps its lines fits when they take no more than its height at its
        // own width; its size hint is only a guess at a pleasing shape.
        const QSize want = label->wordWrap() ? QSize(0, label->heightForWidth(have.width())) : w.sizeHint();
        if (want.width() > have.width() || want.height() > have.height())
            return QStringLiteral("needs %1, has %2").arg(SizeText(want), SizeText(have));
    } else if (const auto* box = qobject_cast<const QGroupBox*>(&w)) {
        if (box->minimumSizeHint().width() > have.width())
            return QStringLiteral("title needs %1 pixels, has %2")
                .arg(box->minimumSizeHint().width())
                .arg(have.width());
    } else if (qobject_cast<const QLineEdit*>(&w)) {
        // Frame and the line edit's own margin: 4 pixels on each side.
        const int room = have.width() - 8;
        if (w.fontMetrics().horizontalAdvance(text) > room)
            return QStringLiteral("needs %1 pixels, has %2").arg(w.fontMetrics().horizontalAdvance(text)).arg(room);
    } else if (qobject_cast<const TGauge*>(&w)) {
        const QSize want = w.fontMetrics().boundingRect(text).size();
        const QSize room = have - QSize(2, 2);
        if (want.width() > room.width() || want.height() > room.height())
            return QStringLiteral("needs %1, has %2").arg(SizeText(want), SizeText(room));
    }
    return QString();
}

} // namespace

QStringList TextFitProblems(QWidget& window, const QString& family)
{
    QStringList problems;
    QStringList otherFamilies; // one line for them all, or a fallback font fills the report
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const QString text = TextOf(*w);
        if (text.isEmpty())
            continue;
        const QString what = QStringLiteral("%1 „%2“: ").arg(NameOf(*w), text);
        const QString resolved = QFontInfo(w->font()).family();
        if (resolved != family)
            otherFamilies << resolved;
        if (const QString cut = CutText(*w, text); !cut.isEmpty())
            problems << what + cut;

        // Labels size themselves to their text: they must stay inside their parent's
        // frame and clear of every control beside them.
        if (!qobject_cast<TLabel*>(w))
            continue;
        const QRect r = w->geometry();
        const QWidget* parent = w->parentWidget();
        if (r.right() >= parent->width() - 2 || r.bottom() >= parent->height() - 2)
            problems << what
                    + QStringLiteral("reaches %1,%2 of its parent's %3")
                          .arg(r.right())
                          .arg(r.bottom())
                          .arg(SizeText(parent->size()));
        for (const QObject* o : parent->children()) {
            const auto* other = qobject_cast<const QWidget*>(o);
            if (other && other != w && !other->isWindow() && !other->isHidden() && other->geometry().intersects(r))
                problems << what + QStringLiteral("overlaps %1").arg(NameOf(*other));
        }
    }
    if (!otherFamilies.isEmpty()) {
        otherFamilies.removeDuplicates();
        problems.prepend(QStringLiteral("font %1 instead of %2").arg(otherFamilies.join(QStringLiteral(", ")), family));
    }
    return problems;
}

void UseFontFamily(QWidget& window, const QString& family)
{
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        if (w->testAttribute(Qt::WA_SetFont)) {
            QFont font = w->font();
            font.setFamily(family);
            w->setFont(font);
        }
    }
    for (TLabel* label : window.findChildren<TLabel*>())
        label->SetCaption(label->Caption());
}

} // namespace kw::test
