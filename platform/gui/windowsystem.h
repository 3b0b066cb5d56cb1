// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <optional>
#include <string>
#include <string_view>

class QWindow;

namespace platform {

// The frame around `window` as the window system knows it now: on Windows the
// native window's own, elsewhere what Qt has been told (nothing before an X11
// window manager has framed it).
QMargins frameMarginsOf(QWindow* window);

// Asks the window manager for the frame it will draw around `window`, before
// the window is first mapped; frameExtentsAnswer() reads the answer, and the
// program can go on with other work in between. X11 window managers that
// support _NET_REQUEST_FRAME_EXTENTS answer within a few milliseconds; on
// Windows the frame is known at once. Returns whether an answer will come.
bool askFrameExtents(QWindow* window);

// The answer to askFrameExtents(), in the window's device-independent pixels,
// waiting up to `waitMs` for it; nothing when none came.
std::optional<QMargins> frameExtentsAnswer(QWindow* window, int waitMs = 250);

// Tells the window manager that `window` can be moved and closed, and nothing
// else: no resizing, minimising or maximising, as a fixed dialog frame has it.
// Call once its native window exists, before it is shown. Where the window
// system has no such hints, this does nothing.
void allowOnlyMoveAndClose(QWindow* window);

// Lets Qt's Wayland client find the program's own title bar, which has a close
// box and nothing else, in the plugins folder beside the executable. Qt's
// default title bar offers minimising and maximising to every window. Call
// once, after the application object exists and before any window is shown.
// Where the title bar is not built, or the Qt Wayland client library loaded
// is not the version it was built against, this does nothing.
void useOwnTitleBars();

// The version in the file name of a Qt Wayland client library
// ("libQt6WaylandClient.so.6.4.2" gives "6.4.2"), or an empty string for any
// other name.
std::string waylandClientVersionOf(std::string_view fileName);

} // namespace platform
