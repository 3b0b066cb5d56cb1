// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <optional>

class QWindow;

namespace platform {

// The frame that the window manager will draw around `window`, in its device-
// independent pixels, asked for before the window is first mapped. X11 window
// managers that support _NET_REQUEST_FRAME_EXTENTS answer within a few
// milliseconds; nothing is known elsewhere, or when no answer comes within
// `waitMs`.
std::optional<QMargins> requestFrameExtents(QWindow* window, int waitMs = 250);

// Tells the window manager that `window` can be moved and closed, and nothing
// else: no resizing, minimising or maximising, as a fixed dialog frame has it.
// Call once its native window exists, before it is shown. Where the window
// system has no such hints, this does nothing.
void allowOnlyMoveAndClose(QWindow* window);

// Lets Qt's Wayland client find the program's own title bar, which has a close
// box and nothing else, in the plugins folder beside the executable. Qt's
// default title bar offers minimising and maximising to every window. Call
// once, after the application object exists; where the title bar is not
// built, or this Qt is not the one it was built against, this does nothing.
void useOwnTitleBars();

} // namespace platform
