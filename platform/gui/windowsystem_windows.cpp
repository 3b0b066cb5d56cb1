// SPDX-License-Identifier: MIT
// The window system on Windows: a window has its frame from the moment its
// native window is made, and no title bar needs the program's help.
#include "windowsystem.h"

#include <QWindow>
#include <cmath>
#include <windows.h>

namespace platform {

QMargins frameMarginsOf(QWindow* window) {
    // The native window's outer and inner rectangles tell the frame exactly,
    // where Qt's own figures are some pixels off for a fixed dialog frame. A
    // window whose native window is not made yet has no frame to tell.
    if (window == nullptr || window->handle() == nullptr) {
        return {};
    }
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    RECT outer{};
    RECT inner{};
    POINT origin{0, 0};
    if (GetWindowRect(hwnd, &outer) && GetClientRect(hwnd, &inner) &&
        ClientToScreen(hwnd, &origin)) {
        const double ratio = window->devicePixelRatio();
        const auto logical = [ratio](long pixels) {
            return static_cast<int>(std::lround(static_cast<double>(pixels) / ratio));
        };
        return QMargins(logical(origin.x - outer.left), logical(origin.y - outer.top),
                        logical(outer.right - (origin.x + inner.right)),
                        logical(outer.bottom - (origin.y + inner.bottom)));
    }
    return window->frameMargins();
}

bool askFrameExtents(QWindow* /*window*/, std::function<void()> /*answered*/) {
    return false; // known at once, see knownFrameExtents()
}

std::optional<QMargins> knownFrameExtents(QWindow* window) {
    if (window == nullptr || window->handle() == nullptr) {
        return std::nullopt;
    }
    return frameMarginsOf(window);
}

void allowOnlyMoveAndClose(QWindow* /*window*/) {
    // The window's flags say it all on Windows.
}

std::span<const int> windowIconSizes() {
    static constexpr int kSizes[] = {16, 20, 24, 32, 40, 48, 64};
    return kSizes;
}

void showNoTitleBarIcon(QWindow* window) {
    if (window == nullptr || window->handle() == nullptr) {
        return;
    }
    // A dialog frame's extended style is what keeps Windows from drawing its
    // generic program icon in a title bar that was given none; the frame's
    // size is the same as without it.
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE,
                      GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_DLGMODALFRAME);
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, 0);
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void useOwnTitleBars() {}

void endWithoutTakingDownWayland(int /*status*/) {}

} // namespace platform
