// SPDX-License-Identifier: MIT
#include "titlebar.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPainter>
#include <QPointer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

namespace platform::wayland {

namespace {

// A fixed dialog frame as the program's windows have it at 96 dpi, in
// device-independent pixels: a raised edge three pixels wide, an 18-pixel
// caption band and one pixel of the frame's grey below it.
constexpr int kEdge = 3;
constexpr int kCaptionHeight = 18;
constexpr int kTop = kEdge + kCaptionHeight + 1;
constexpr QSizeF kCloseBoxSize{16, 14};
constexpr int kIconSize = 16;

const QColor kFace{0xC0, 0xC0, 0xC0};
const QColor kLight{0xDF, 0xDF, 0xDF};
const QColor kHighlight{0xFF, 0xFF, 0xFF};
const QColor kShadow{0x80, 0x80, 0x80};
const QColor kDarkShadow{0x00, 0x00, 0x00};
const QColor kActiveCaption{0x00, 0x00, 0x80};
const QColor kActiveCaptionText{0xFF, 0xFF, 0xFF};
const QColor kInactiveCaption{0x80, 0x80, 0x80};
const QColor kInactiveCaptionText{0xC0, 0xC0, 0xC0};

// A raised edge two pixels wide inside `rect`: light above and to the left,
// dark below and to the right.
void drawRaisedEdge(QPainter& painter, const QRectF& rect, const QColor& outerLight) {
    const QRectF outer = rect.adjusted(0, 0, -1, -1);
    painter.fillRect(QRectF(outer.left(), outer.top(), outer.width(), 1), outerLight);
    painter.fillRect(QRectF(outer.left(), outer.top(), 1, outer.height()), outerLight);
    painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), kDarkShadow);
    painter.fillRect(QRectF(rect.right() - 1, rect.top(), 1, rect.height()), kDarkShadow);
    const QRectF inner = rect.adjusted(1, 1, -1, -1);
    painter.fillRect(QRectF(inner.left(), inner.top(), inner.width() - 1, 1), kHighlight);
    painter.fillRect(QRectF(inner.left(), inner.top(), 1, inner.height() - 1), kHighlight);
    painter.fillRect(QRectF(inner.left(), inner.bottom() - 1, inner.width(), 1), kShadow);
    painter.fillRect(QRectF(inner.right() - 1, inner.top(), 1, inner.height()), kShadow);
}

// Workaround for Qt 6.8's Wayland client (seen with 6.8.2; 6.4 is fine),
// chosen by the Qt in use: a title bar redrawn as its window gains or loses
// the keyboard goes to the compositor with only the window's contents marked
// as changed, so the compositor keeps showing the bar as it was (the main
// window's active behind the About window). Once the bar has been redrawn,
// the window's whole frame is flushed again, marked.
bool frameNeedsMarking() {
    static const bool needs = [] {
        const QVersionNumber qt = QLibraryInfo::version();
        return qt >= QVersionNumber(6, 8) && qt < QVersionNumber(6, 9);
    }();
    return needs;
}

void flushWholeFrame(QWindow* window) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        QBackingStore* store = widget->backingStore();
        if (widget->windowHandle() != window || store == nullptr || !window->isExposed()) {
            continue;
        }
        // A paint of nothing gives the window a buffer not yet shown, which
        // goes to the compositor with the whole frame marked.
        store->beginPaint(QRegion());
        store->endPaint();
        const QMargins frame = window->frameMargins();
        store->flush(
            QRegion(QRect(QPoint(-frame.left(), -frame.top()), widget->size().grownBy(frame))),
            window);
    }
}

} // namespace

QMargins TitleBar::margins(MarginsType marginsType) const {
    // The frame casts no shadow.
    if (marginsType == ShadowsOnly) {
        return {};
    }
    return {kEdge, kTop, kEdge, kEdge};
}

QRectF TitleBar::closeBoxRect() const {
    const qreal right = window()->frameGeometry().width() - kEdge - 2;
    return {QPointF(right - kCloseBoxSize.width(), kEdge + 2), kCloseBoxSize};
}

QRectF TitleBar::iconRect() const {
    if (window()->icon().isNull()) {
        return {};
    }
    return {kEdge + 2.0, kEdge + 1.0, kIconSize, kIconSize};
}

QRectF TitleBar::captionRect() const {
    return {kEdge, kEdge, window()->frameGeometry().width() - 2.0 * kEdge, kCaptionHeight};
}

void TitleBar::paint(QPaintDevice* device) {
    const QRectF frame(QPointF(), window()->frameGeometry().size());
    // The platform window knows at once what the compositor said; QWindow
    // learns it a little later, after the frame has been drawn.
    const bool active = window()->handle() != nullptr && window()->handle()->isActive();
    QPainter painter(device);

    // The frame, around the window's own content, which is drawn over it.
    painter.fillRect(frame, kFace);
    drawRaisedEdge(painter, frame, kLight);

    const QRectF caption = captionRect();
    painter.fillRect(caption, active ? kActiveCaption : kInactiveCaption);

    qreal textLeft = caption.left() + 2;
    if (const QRectF icon = iconRect(); !icon.isEmpty()) {
        window()->icon().paint(&painter, icon.toRect());
        textLeft = icon.right() + 3;
    }

    const QRectF close = closeBoxRect();
    painter.fillRect(close, kFace);
    drawRaisedEdge(painter, close, kHighlight);
    // The close box's cross, eight pixels by seven, two pixels thick.
    const QPointF cross = close.topLeft() + QPointF(4, 3);
    for (int step = 0; step < 7; ++step) {
        const qreal y = cross.y() + step;
        painter.fillRect(QRectF(cross.x() + step, y, 2, 1), kDarkShadow);
        painter.fillRect(QRectF(cross.x() + 6 - step, y, 2, 1), kDarkShadow);
    }

    QFont font = QGuiApplication::font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(active ? kActiveCaptionText : kInactiveCaptionText);
    const QRectF textRect(textLeft, caption.top(), close.left() - 2 - textLeft, caption.height());
    const QString text =
        painter.fontMetrics().elidedText(window()->title(), Qt::ElideRight, int(textRect.width()));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);

    if (frameNeedsMarking()) {
        // After the flush that this paint is part of.
        QMetaObject::invokeMethod(
            this,
            [shown = QPointer<QWindow>(window())] {
                if (shown) {
                    flushWholeFrame(shown);
                }
            },
            Qt::QueuedConnection);
    }
}

bool TitleBar::handleMouse(QtWaylandClient::QWaylandInputDevice* inputDevice, const QPointF& local,
                           const QPointF& /*global*/, Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers /*modifiers*/) {
    const QRectF content =
        QRectF(QPointF(), window()->frameGeometry().size()).marginsRemoved(QMarginsF(margins()));
    const bool onFrame = !content.contains(local);
    if (isLeftClicked(buttons) && onFrame) {
        if (closeBoxRect().contains(local)) {
            m_closeBoxDown = true;
        } else if (iconRect().contains(local)) {
            showWindowMenu(inputDevice);
        } else {
            startMove(inputDevice, buttons);
        }
    } else if (isRightClicked(buttons) && captionRect().contains(local)) {
        showWindowMenu(inputDevice);
    } else if (isLeftReleased(buttons) && m_closeBoxDown) {
        // Like a push button: the close box acts when released over it.
        m_closeBoxDown = false;
        if (closeBoxRect().contains(local)) {
            QWindowSystemInterface::handleCloseEvent(window());
        }
    }
    setMouseButtons(buttons);
    return onFrame || m_closeBoxDown;
}

bool TitleBar::handleTouch(QtWaylandClient::QWaylandInputDevice* inputDevice, const QPointF& local,
                           const QPointF& /*global*/, QEventPoint::State state,
                           Qt::KeyboardModifiers /*modifiers*/) {
    if (state != QEventPoint::Pressed) {
        return false;
    }
    if (closeBoxRect().contains(local)) {
        QWindowSystemInterface::handleCloseEvent(window());
        return true;
    }
    if (captionRect().contains(local)) {
        startMove(inputDevice, Qt::LeftButton);
        return true;
    }
    return false;
}

} // namespace platform::wayland
