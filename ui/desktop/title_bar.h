#pragma once

// Natively on Wayland, where the compositor leaves the decoration to the program (weston, GNOME's mutter), the
// toolkit draws the title bar itself, with a maximise button that a fixed-size window cannot follow. There the window
// carries a title bar of its own instead: its icon and caption, minimise and close, drawn by the style as it draws
// any title bar, and a drag on it hands the move to the compositor. Where the compositor decorates the window, and on
// X11, nothing changes.

#include <QStyle>
#include <QWidget>

class QStyleOptionTitleBar;

namespace prismel {

/// A title bar along the top of its window: the window's icon and caption, minimise and close; no maximise.
class TitleBar : public QWidget {
public:
    explicit TitleBar(QWidget& window);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStyleOptionTitleBar option() const;
    QStyle::SubControl partAt(QPoint point) const;
    void setHovered(QStyle::SubControl part);

    QStyle::SubControl m_pressed = QStyle::SC_None;
    QStyle::SubControl m_hovered = QStyle::SC_None;
};

/// Called once the window is shown. Where the toolkit draws the window's title bar, the window becomes frameless and
/// grows by a TitleBar along its top, its other contents moved down below it. Returns the bar, or nullptr where the
/// window keeps the title bar it has.
TitleBar* UseOwnTitleBarWhereToolkitDrawsOne(QWidget& window);

} // namespace prismel
