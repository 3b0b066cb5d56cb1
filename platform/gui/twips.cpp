// SPDX-License-Identifier: MIT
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
        // With no screen at all, 15 twips make a pixel.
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

QRect Twips::rect(double left, double top, double width, double height) const {
    const int l = x(left);
    const int t = y(top);
    // The size is the difference of rounded edges, not a rounded size: at 96 dpi, left 20 and
    // width 20 give edges 1 and 3, so 2 pixels, where x(20) alone is 1.
    return {l, t, x(left + width) - l, y(top + height) - t};
}

} // namespace platform
