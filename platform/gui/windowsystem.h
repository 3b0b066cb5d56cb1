// SPDX-License-Identifier: MIT
#pragma once

// What the window system tells about windows, and asks of it. One
// implementation file a system: windowsystem_x11.cpp (Linux, where X11 and
// Wayland share one program: each call does what the running one needs),
// windowsystem_wayland.cpp, windowsystem_windows.cpp.

#include <QMargins>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class QWindow;

namespace platform {

// The frame around `window` as the window system knows it now: on Windows the
// native window's own; on X11 what the window manager says, or else what Qt
// measures (nothing before the window manager has framed it); under Wayland
// what Qt knows.
QMargins frameMarginsOf(QWindow* window);

// Asks the window manager for the frame it will draw around `window`, before
// the window is first mapped. Where an answer will come, gives true, and
// `answered` runs once, on the GUI thread from the event loop, when the
// window manager has told it; knownFrameExtents() then gives it. X11 window
// managers that support _NET_REQUEST_FRAME_EXTENTS answer within a few
// milliseconds. Where the system knows the frame at once (Windows), or
// tells it only once the window is shown (Wayland, other X11 managers),
// gives false and `answered` never runs.
bool askFrameExtents(QWindow* window, std::function<void()> answered);

// The frame that the window system has told `window` will have or has, in
// the window's device-independent pixels; nothing while it has told none.
// Asks without waiting.
std::optional<QMargins> knownFrameExtents(QWindow* window);

// Tells the window manager that `window` can be moved and closed, and nothing
// else: no resizing, minimising or maximising, as a fixed dialog frame has it.
// Call once its native window exists, before it is shown. Where the window
// system has no such hints, this does nothing.
void allowOnlyMoveAndClose(QWindow* window);

// The sizes, in pixels, at which the window system takes a window's icon for
// its title bars, taskbar and task switcher, smallest first. Windows asks
// for the one its scale needs (16, 20, 24 or 32 for a title bar, 32 to 64
// for Alt+Tab) and blurs any other; X11 and Wayland desktops scale the icon
// themselves and are given 32 and 64.
std::span<const int> windowIconSizes();

// Leaves `window`'s title bar without an icon, as a fixed dialog has; where
// the system otherwise draws a generic one for a window without an icon
// (Windows), it is told not to. Call once its native window exists.
void showNoTitleBarIcon(QWindow* window);

// Lets Qt's Wayland client find the program's own title bar, which has a close
// box and nothing else, in the plugins folder beside the executable. Qt's
// default title bar offers minimising and maximising to every window. Call
// once, after the application object exists and before any window is shown.
// Where the title bar is not built, or the Qt Wayland client library loaded
// is not the version it was built against, this does nothing.
void useOwnTitleBars();

// Ends the program with `status` where it runs on Wayland with Qt 6.4, before
// the application object is destroyed; elsewhere returns. (Workaround for Qt
// 6.4's Wayland client, chosen by the Qt in use: its display's destructor can
// wait for ever for its event thread, which waits in libwayland for a read
// that the main thread prepared and will never finish; seen under load, about
// one exit in ten. The program keeps nothing that the system does not free as
// it ends.)
void endWithoutTakingDownWayland(int status);

// The version in the file name of a Qt Wayland client library
// ("libQt6WaylandClient.so.6.4.2" gives "6.4.2"), or an empty string for any
// other name.
std::string waylandClientVersionOf(std::string_view fileName);

} // namespace platform
