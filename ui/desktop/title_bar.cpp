#include "title_bar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTitleBar>
#include <QWindow>

namespace prismel {

namespace {

constexpr QStyle::SubControls kParts = QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarLabel |
                                       QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarCloseButton;

bool IsButton(QStyle::SubControl part) {
    return part == QStyle::SC_TitleBarMinButton || part == QStyle::SC_TitleBarCloseButton;
}

} // namespace

TitleBar::TitleBar(QWidget& window) : QWidget(&window) {
    setObjectName(QStringLiteral("titleBar"));
    setMouseTracking(true);
}

QSize TitleBar::sizeHint() const {
    const QStyleOptionTitleBar bar = option();
    return QSize(window()->width(), style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, this));
}

QStyleOptionTitleBar TitleBar::option() const {
    QStyleOptionTitleBar bar;
    bar.initFrom(this);
    bar.text = window()->windowTitle();
    bar.icon = window()->windowIcon();
    bar.subControls = kParts;
    // The system menu's flag is the one that gives the bar its close button.
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
    // As for a sub-window's title bar: the window's state, with the style's flag for an active one among it.
    bar.titleBarState = static_cast<int>(window()->windowState());
    if (isActiveWindow()) {
        bar.titleBarState |= QStyle::State_Active;
        bar.state |= QStyle::State_Active;
    } else {
        bar.state &= ~QStyle::State_Active;
    }
    if (m_pressed != QStyle::SC_None) {
        bar.activeSubControls = m_pressed;
        bar.state |= QStyle::State_Sunken;
    } else if (m_hovered != QStyle::SC_None) {
        bar.activeSubControls = m_hovered;
        bar.state |= QStyle::State_MouseOver;
    }
    return bar;
}

QStyle::SubControl TitleBar::partAt(QPoint point) const {
    const QStyleOptionTitleBar bar = option();
    return style()->hitTestComplexControl(QStyle::CC_TitleBar, &bar, point, this);
}

void TitleBar::setHovered(QStyle::SubControl part) {
    part = IsButton(part) ? part : QStyle::SC_None;
    if (part != m_hovered) {
        m_hovered = part;
        update();
    }
}

bool TitleBar::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange: update(); break;
    case QEvent::Leave: setHovered(QStyle::SC_None); break;
    default: break;
    }
    return QWidget::event(event);
}

void TitleBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QStyleOptionTitleBar bar = option();
    style()->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, this);
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QStyle::SubControl part = partAt(event->position().toPoint());
    if (IsButton(part)) {
        m_pressed = part;
        update();
        return;
    }
    // Anywhere else the bar moves the window, as the compositor moves it; a double click does nothing more.
    if (QWindow* handle = window()->windowHandle()) {
        handle->startSystemMove();
    }
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
    setHovered(partAt(event->position().toPoint()));
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
    const QStyle::SubControl pressed = m_pressed;
    if (event->button() != Qt::LeftButton || pressed == QStyle::SC_None) {
        return;
    }
    m_pressed = QStyle::SC_None;
    update();
    // A press taken off its button before the release does nothing, as on any button.
    if (partAt(event->position().toPoint()) != pressed) {
        return;
    }
    if (pressed == QStyle::SC_TitleBarMinButton) {
        window()->showMinimized();
    } else {
        window()->close();
    }
}

TitleBar* UseOwnTitleBarWhereToolkitDrawsOne(QWidget& window) {
    QWindow* handle = window.windowHandle();
    // Where the compositor decorates the window the toolkit leaves a frame of its own out: its margins are empty.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || handle == nullptr ||
        handle->frameMargins().top() <= 0) {
        return nullptr;
    }
    auto* bar = new TitleBar(window);
    const int height = bar->sizeHint().height();
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != bar && !child->isWindow()) {
            child->move(child->x(), child->y() + height);
        }
    }
    bar->setGeometry(0, 0, window.width(), height);
    window.setFixedSize(window.width(), window.height() + height);
    // Shown but not yet drawn: the toolkit's frame goes before the compositor sees a first frame with it.
    window.overrideWindowFlags(window.windowFlags() | Qt::FramelessWindowHint);
    handle->setFlags(window.windowFlags());
    bar->show();
    return bar;
}

} // namespace prismel
