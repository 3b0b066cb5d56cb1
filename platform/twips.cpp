/*
 * Turns lengths in twips into whole pixels at a screen's logical resolution, and centres a window
 * on a screen by going to twips and back.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

Twips Twips::forScreen(const QScreen* screen) {
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        // With no screen at all, 96 dots per inch stands in.
        return {96.0, 96.0};
    }
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

int Twips::x(double twips) const {
    return static_cast<int>(std::lround(exactX(twips)));
}

int Twips::y(double twips) const {
    return static_cast<int>(std::lround(exactY(twips)));
}

// Rounds the edges, not the size, so neighbouring rectangles meet without a gap. Edges at 0.4 and
// 1.6 pixels give 0 and 2, a width of 2, though 1.2 alone rounds to 1.
QRect Twips::rect(double left, double top, double width, double height) const {
    const int l = x(left);
    const int t = y(top);
    return {l, t, x(left + width) - l, y(top + height) - t};
}

QPoint CentredTopLeft(const QRect& screen, const QSize& outer, const Twips& twips) {
    const auto half = [](double full, double window) {
        return (static_cast<float>(full) - static_cast<float>(window)) / 2.0f;
    };
    const float left = half(twips.toTwipsX(screen.width()), twips.toTwipsX(outer.width()));
    const float top = half(twips.toTwipsY(screen.height()), twips.toTwipsY(outer.height()));
    return screen.topLeft() + QPoint(twips.x(left), twips.y(top));
}

} // namespace platform
