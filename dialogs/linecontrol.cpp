// SPDX-License-Identifier: MIT
#include "linecontrol.h"

#include <QPainter>
#include <QPen>

LineControl::LineControl(const QLine& line, const QColor& colour, int width, QWidget* parent)
    : QWidget(parent), m_line(line), m_colour(colour), m_width(width) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The widget covers exactly the line's pixels: its bounding box, and the
    // pen's width down and to the right of it.
    const QRect box = QRect(line.p1(), line.p2()).normalized();
    setGeometry(box.adjusted(0, 0, width - 1, width - 1));
}

void LineControl::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // A line of width w covers w pixels from its point down and to the right,
    // so that a 1-pixel line is exactly one row or column of pixels.
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    const QLine local = m_line.translated(-pos());
    const QRect covered = QRect(local.p1(), local.p2()).normalized();
    if (local.dy() == 0) {
        painter.drawRect(QRect(covered.left(), covered.top(), covered.width(), m_width));
    } else if (local.dx() == 0) {
        painter.drawRect(QRect(covered.left(), covered.top(), m_width, covered.height()));
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_colour, m_width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(local);
    }
}
