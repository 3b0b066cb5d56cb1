// SPDX-License-Identifier: MIT
#include "windowsystem.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <string>
#include <string_view>

#if defined(MERIVANE_WAYLAND_TITLE_BAR)
#include "platform/failure.h"
#include "platform/programdirectory.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#endif

#if defined(_WIN32)
#include <cmath>
#include <windows.h>
#endif

#if defined(MERIVANE_HAVE_XCB)
#include <QElapsedTimer>
#include <QThread>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <xcb/xcb.h>
#endif

namespace platform {

#if defined(MERIVANE_HAVE_XCB)
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the window manager says it answers `request`.
bool supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, atomNamed(connection, "_NET_SUPPORTED"),
                         XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == request) {
            return true;
        }
    }
    return false;
}

// The X11 connection that `window` lives on, or nullptr away from X11.
xcb_connection_t* connectionOf(const QWindow* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return window == nullptr || x11 == nullptr ? nullptr : x11->connection();
}

} // namespace
#endif

QMargins frameMarginsOf(QWindow* window) {
#if defined(_WIN32)
    // Windows gives a window its frame when it makes it: the native window's
    // outer and inner rectangles tell it exactly, where Qt's own figures are
    // some pixels off for a fixed dialog frame.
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
#endif
    return window->frameMargins();
}

bool askFrameExtents(QWindow* window) {
#if defined(MERIVANE_HAVE_XCB)
    xcb_connection_t* connection = connectionOf(window);
    if (connection == nullptr) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || !supports(connection, root, request)) {
        return false;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
#elif defined(_WIN32)
    // Windows knows the frame as soon as the window exists.
    return window != nullptr;
#else
    Q_UNUSED(window);
    return false;
#endif
}

std::optional<QMargins> frameExtentsAnswer(QWindow* window, int waitMs) {
#if defined(MERIVANE_HAVE_XCB)
    xcb_connection_t* connection = connectionOf(window);
    if (connection == nullptr) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t extents = atomNamed(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    // The answer is a property on the window; reading it needs no events, so
    // Qt's own handling of the connection is left alone. Window managers
    // answer within a millisecond or two: it is read again soon, then less
    // often, so that the answer costs the window little delay and a manager
    // that never answers costs little work.
    QElapsedTimer waited;
    waited.start();
    unsigned long pauseUs = 100;
    for (;;) {
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4),
            nullptr));
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            std::uint32_t edges[4];
            std::memcpy(edges, xcb_get_property_value(reply.get()), sizeof edges);
            const double ratio = window->devicePixelRatio();
            const auto logical = [ratio](std::uint32_t pixels) {
                return static_cast<int>(std::lround(static_cast<double>(pixels) / ratio));
            };
            // The property gives left, right, top, bottom.
            return QMargins(logical(edges[0]), logical(edges[2]), logical(edges[1]),
                            logical(edges[3]));
        }
        if (waited.elapsed() >= waitMs) {
            return std::nullopt;
        }
        QThread::usleep(pauseUs);
        pauseUs = std::min(pauseUs * 2, 2000UL);
    }
#elif defined(_WIN32)
    Q_UNUSED(waitMs);
    if (window != nullptr) {
        return frameMarginsOf(window);
    }
    return std::nullopt;
#else
    Q_UNUSED(window);
    Q_UNUSED(waitMs);
    return std::nullopt;
#endif
}

void allowOnlyMoveAndClose(QWindow* window) {
#if defined(MERIVANE_HAVE_XCB)
    xcb_connection_t* connection = connectionOf(window);
    if (connection == nullptr) {
        return;
    }
    const xcb_atom_t hints = atomNamed(connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE) {
        return;
    }
    // Motif's hints: flags (functions and decorations given), functions
    // (move, close), decorations (border, title, window menu), input mode, status.
    // Qt always adds resizing to the functions, even for a fixed size.
    constexpr std::uint32_t kFunctionsAndDecorations = 0x1 | 0x2;
    constexpr std::uint32_t kMove = 0x04;
    constexpr std::uint32_t kClose = 0x20;
    constexpr std::uint32_t kBorder = 0x02;
    constexpr std::uint32_t kTitle = 0x08;
    constexpr std::uint32_t kMenu = 0x10;
    const std::uint32_t value[5] = {kFunctionsAndDecorations, kMove | kClose,
                                    kBorder | kTitle | kMenu, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), hints, hints, 32, 5, value);
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}

std::string waylandClientVersionOf(std::string_view fileName) {
    constexpr std::string_view kStem = "libQt6WaylandClient.so.";
    if (!fileName.starts_with(kStem)) {
        return {};
    }
    const std::string_view version = fileName.substr(kStem.size());
    const bool threeNumbers = std::count(version.begin(), version.end(), '.') == 2 &&
                              !version.starts_with('.') && !version.ends_with('.') &&
                              version.find("..") == std::string_view::npos &&
                              version.find_first_not_of("0123456789.") == std::string_view::npos;
    return threeNumbers ? std::string(version) : std::string();
}

#if defined(MERIVANE_WAYLAND_TITLE_BAR)
namespace {

// The version of the Qt Wayland client library in this process, or an empty
// string where it is not loaded.
std::string loadedWaylandClientVersion() {
    void* handle = ::dlopen("libQt6WaylandClient.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) {
        return {};
    }
    std::string version;
    link_map* map = nullptr;
    char real[PATH_MAX];
    // The loader names the file by its soname link; the link's target
    // carries the whole version.
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr &&
        ::realpath(map->l_name, real) != nullptr) {
        const std::string_view path(real);
        version = waylandClientVersionOf(path.substr(path.rfind('/') + 1));
    }
    ::dlclose(handle);
    return version;
}

} // namespace
#endif

void useOwnTitleBars() {
#if defined(MERIVANE_WAYLAND_TITLE_BAR)
    // The title bar uses the private interface of Qt's Wayland client, which
    // holds for one version of that library; elsewhere Qt's own title bar
    // serves. The library is loaded only where the program runs on Wayland.
    if (loadedWaylandClientVersion() != MERIVANE_WAYLAND_CLIENT_VERSION) {
        return;
    }
    try {
        const std::filesystem::path plugins = executableDirectory() / "plugins";
        // Ahead of Qt's own folder, so that it is the first title bar found.
        QCoreApplication::addLibraryPath(QString::fromStdU16String(plugins.u16string()));
    } catch (const Failure&) {
        // Without its folder the program keeps Qt's title bar; reading the
        // entry file reports the folder's fault in words.
    }
#endif
}

} // namespace platform
