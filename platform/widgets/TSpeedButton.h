// A flat button with a glyph left of its caption. It looks flat until the mouse is
// over it and never takes the keyboard focus: a key of its own reaches it instead.
#pragma once

#include <QKeySequence>
#include <QPixmap>
#include <QToolButton>

class QShortcut;

namespace kw {

class TSpeedButton : public QToolButton {
    Q_OBJECT

public:
    TSpeedButton(QWidget* parent, const QString& caption, const QPixmap& glyph);

    // The key that clicks the button while it is visible and enabled in the active
    // window. Its name goes into the tool tip and the accessible description, so that
    // the caption, and with it the look, stays as it is. Set the accessible name of a
    // glyph-only button first: the tool tip starts with it.
    void SetShortcutKey(const QKeySequence& key);
    QKeySequence ShortcutKey() const;

private:
    QShortcut* shortcut_ = nullptr;
};

} // namespace kw
