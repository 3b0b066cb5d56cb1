// SPDX-License-Identifier: MIT
#include "placement.h"

#include "platform/gui/twips.h"
#include "platform/gui/windowsystem.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// Centres a window on the primary screen, counting the frame drawn around it. Form1 calls
// askForFrame() first, then centreBeforeShowing(), and centreOnFrame() if the frame becomes known
// only after showing. Both centring functions get the frame's corner from centredTopLeft() and
// place the interior inside it. No state is kept here: the caller remembers whether placement is
// finished.
QScreen* designScreen() {
    return QGuiApplication::primaryScreen();
}

QPoint centredTopLeft(const QRect& screen, const QSize& outer, const platform::Twips& twips) {
    const auto half = [](double full, double window) {
        return (static_cast<float>(full) - static_cast<float>(window)) / 2.0f;
    };
    const float left = half(twips.toTwipsX(screen.width()), twips.toTwipsX(outer.width()));
    const float top = half(twips.toTwipsY(screen.height()), twips.toTwipsY(outer.height()));
    // The offset is relative to the screen, whose corner need not be at 0,0. At 15 twips a pixel,
    // 500 pixels on 1920 give (28800 - 7500) / 2 = 10650 twips, or 710 pixels.
    return screen.topLeft() + QPoint(twips.x(left), twips.y(top));
}

bool askForFrame(QWidget* window, std::function<void()> answered) {
    if (designScreen() == nullptr || window->windowHandle() == nullptr) {
        // `answered` is dropped unrun here, so the caller must not wait for it.
        return false;
    }
    return platform::askFrameExtents(window->windowHandle(), std::move(answered));
}

bool centreBeforeShowing(QWidget* window) {
    QScreen* screen = designScreen();
    if (screen == nullptr) {
        // With no screen there is nothing to centre on, and true stops the caller from trying
        // again.
        return true;
    }
    std::optional<QMargins> frame;
    if (window->windowHandle() != nullptr) {
        frame = platform::knownFrameExtents(window->windowHandle());
    }
    const QMargins margins = frame.value_or(QMargins());
    const QSize outer = window->size().grownBy(margins);
    const QPoint frameAt =
        centredTopLeft(screen->geometry(), outer, platform::Twips::forScreen(screen));
    // The interior goes where the frame, drawn around it, ends up centred.
    window->setGeometry(QRect(frameAt + QPoint(margins.left(), margins.top()), window->size()));
    // A frame told as zero wide still counts as known; only a missing answer gives false.
    return frame.has_value();
}

bool centreOnFrame(QWidget* window) {
    QScreen* screen = designScreen();
    if (screen == nullptr) {
        return false;
    }
    const QMargins margins = platform::frameMarginsOf(window->windowHandle());
    const QRect inner = window->geometry();
    const QPoint centred = centredTopLeft(screen->geometry(), inner.size().grownBy(margins),
                                          platform::Twips::forScreen(screen));
    const QPoint at = centred + QPoint(margins.left(), margins.top());
    if (inner.topLeft() == at) {
        return false;
    }
    // The interior is placed, not the frame, which Qt may measure otherwise.
    window->setGeometry(QRect(at, inner.size()));
    return true;
}
