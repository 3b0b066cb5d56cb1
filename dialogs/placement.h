// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QScreen;
class QWidget;

namespace platform {
class Twips;
}

// The one screen the windows know: the desktop's primary monitor, wherever it
// lies and wherever the pointer is.
QScreen* designScreen();

// Where a window's outer frame of `outer` pixels goes to stand centred on
// `screen`: worked out in twips and single precision, unrounded until the one
// conversion back to pixels. Edges may be negative on a screen smaller than the
// window, and are kept so.
QPoint centredTopLeft(const QRect& screen, const QSize& outer, const platform::Twips& twips);

// Asks the window system for the frame `window` will have once shown, on the
// design's screen. Gives whether an answer will come; `answered` then runs
// from the event loop once it has.
bool askForFrame(QWidget* window, std::function<void()> answered);

// Places `window` centred on the design's screen before it is first shown.
// Where the window system has told the frame's size, the window maps at its
// place and stays there, and this gives true; otherwise it is placed as if
// it had no frame, and centreOnFrame() must follow once the frame is there.
bool centreBeforeShowing(QWidget* window);

// Centres `window` again by its frame as the window system now tells it;
// false where it stood centred already and so was not moved.
bool centreOnFrame(QWidget* window);
