// SPDX-License-Identifier: MIT
#include "picturebox.h"

#include "controltable.h"
#include "platform/gui/focusrings.h"

#include <QEvent>
#include <QPainter>

namespace {

// A pixel of the window's background between the border and the ring.
constexpr int kRingGap = 2;

} // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // The ring is painted with the window, after its background and under
    // its controls.
    parent->installEventFilter(this);
}

QRect PictureBox::ringArea() const {
    return geometry().adjusted(-kRingGap, -kRingGap, kRingGap, kRingGap);
}

bool PictureBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(parentWidget());
        const QPalette& window = parentWidget()->palette();
        platform::drawFocusRing(
            &painter, ringArea(),
            readableOn(window.color(QPalette::WindowText), window.color(QPalette::Window)));
    }
    return QFrame::eventFilter(watched, event);
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    parentWidget()->update(ringArea());
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    parentWidget()->update(ringArea());
}
