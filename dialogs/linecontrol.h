// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QLine>
#include <QWidget>

// A straight line of a given colour and width, drawn between two points of its
// parent. It takes no focus and lets clicks through, like the line it stands for.
class LineControl : public QWidget {
    Q_OBJECT

public:
    LineControl(const QLine& line, const QColor& colour, int width, QWidget* parent);

    QLine line() const { return m_line; }
    QColor colour() const { return m_colour; }
    int lineWidth() const { return m_width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine m_line; // in the parent's coordinates
    QColor m_colour;
    int m_width;
};
