// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;

namespace platform {

inline constexpr int kTwipsPerInch = 1440;

// Converts the design's twips to device-independent pixels at a screen's
// logical resolution: at 120 dpi, 12 twips make a pixel. Rectangles are
// converted edge by edge, so controls that touch in twips touch in pixels.
class Twips {
public:
    Twips(double dpiX, double dpiY) : m_dpiX(dpiX), m_dpiY(dpiY) {}
    static Twips forScreen(const QScreen* screen);

    double exactX(double twips) const { return twips * m_dpiX / kTwipsPerInch; }
    double exactY(double twips) const { return twips * m_dpiY / kTwipsPerInch; }
    double toTwipsX(double pixels) const { return pixels * kTwipsPerInch / m_dpiX; }
    double toTwipsY(double pixels) const { return pixels * kTwipsPerInch / m_dpiY; }

    int x(double twips) const;
    int y(double twips) const;
    QPoint point(double left, double top) const { return {x(left), y(top)}; }
    QRect rect(double left, double top, double width, double height) const;

private:
    double m_dpiX;
    double m_dpiY;
};

} // namespace platform
