// SPDX-License-Identifier: MIT
// The window system on Linux: X11, where the window manager is asked and told
// about frames; under Wayland the compositor places and frames windows, and
// each call here falls back to what Qt itself knows, or does nothing.
#include "windowsystem.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <xcb/xcb.h>

namespace platform {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// The atoms the program uses, interned once for the run, with one round trip.
struct Atoms {
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
    xcb_atom_t motifHints = XCB_ATOM_NONE;
};

const Atoms& atoms(xcb_connection_t* connection) {
    static const Atoms interned = [connection] {
        constexpr std::string_view kNames[] = {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS",
                                               "_NET_FRAME_EXTENTS", "_MOTIF_WM_HINTS"};
        xcb_intern_atom_cookie_t cookies[std::size(kNames)];
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            cookies[i] = xcb_intern_atom(
                connection, 0, static_cast<std::uint16_t>(kNames[i].size()), kNames[i].data());
        }
        xcb_atom_t found[std::size(kNames)];
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            const Reply<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection, cookies[i], nullptr));
            found[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
        return Atoms{found[0], found[1], found[2], found[3]};
    }();
    return interned;
}

// Whether the window manager says it answers `request`.
bool supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, atoms(connection).supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* supported = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(supported, supported + count, request) != supported + count;
}

// The X11 connection that `window` lives on, or nullptr away from X11 and
// for a window whose native window is not made yet.
xcb_connection_t* connectionOf(const QWindow* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return window == nullptr || window->handle() == nullptr || x11 == nullptr ? nullptr
                                                                              : x11->connection();
}

xcb_window_t idOf(const QWindow* window) {
    return static_cast<xcb_window_t>(window->winId());
}

// What the window manager has told of each window's frame, in pixels (left,
// right, top, bottom), read from the server once and then kept up to date
// from the property's own change events, which the event loop hands out: no
// round trip for a frame already known. An answer waited for runs once the
// event has been handled.
class FrameExtents : public QAbstractNativeEventFilter {
public:
    static FrameExtents& instance() {
        static FrameExtents* const extents = [] {
            auto* made = new FrameExtents;
            QCoreApplication::instance()->installNativeEventFilter(made);
            return made;
        }();
        return *extents;
    }

    std::optional<std::array<std::uint32_t, 4>> of(xcb_connection_t* connection,
                                                   const QWindow* window) {
        const xcb_window_t id = idOf(window);
        const auto known = m_known.find(id);
        if (known != m_known.end()) {
            return known->second;
        }
        return m_known[id] = read(connection, id);
    }

    void whenTold(const QWindow* window, QObject* context, std::function<void()> answered) {
        m_waiting[idOf(window)] = {context, std::move(answered)};
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != QByteArrayLiteral("xcb_generic_event_t")) {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr || notify->atom != atoms(x11->connection()).frameExtents) {
            return false;
        }
        // Read again at the next ask, where anyone asks.
        m_known.erase(notify->window);
        if (notify->state == XCB_PROPERTY_NEW_VALUE) {
            if (auto waiting = m_waiting.extract(notify->window)) {
                // Qt handles the event too (its own frame margins follow it);
                // the answer runs once that is done.
                QMetaObject::invokeMethod(waiting.mapped().first,
                                          std::move(waiting.mapped().second), Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    static std::optional<std::array<std::uint32_t, 4>> read(xcb_connection_t* connection,
                                                            xcb_window_t id) {
        const xcb_atom_t extents = atoms(connection).frameExtents;
        if (extents == XCB_ATOM_NONE) {
            return std::nullopt;
        }
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4),
            nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
            return std::nullopt;
        }
        std::array<std::uint32_t, 4> edges{};
        std::memcpy(edges.data(), xcb_get_property_value(reply.get()), sizeof edges);
        return edges;
    }

    std::map<xcb_window_t, std::optional<std::array<std::uint32_t, 4>>> m_known;
    std::map<xcb_window_t, std::pair<QPointer<QObject>, std::function<void()>>> m_waiting;
};

} // namespace

QMargins frameMarginsOf(QWindow* window) {
    // The window manager's own word first. Qt's measure walks the window tree
    // and, caught while the window is reparented into a frame not yet sized,
    // gives a frame smaller than the window; that is no frame yet.
    if (const std::optional<QMargins> told = knownFrameExtents(window)) {
        return *told;
    }
    const QMargins measured = window->frameMargins();
    const bool plausible = measured.left() >= 0 && measured.top() >= 0 && measured.right() >= 0 &&
                           measured.bottom() >= 0;
    return plausible ? measured : QMargins();
}

bool askFrameExtents(QWindow* window, std::function<void()> answered) {
    xcb_connection_t* connection = connectionOf(window);
    if (connection == nullptr) {
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = atoms(connection).requestFrameExtents;
    if (request == XCB_ATOM_NONE || atoms(connection).frameExtents == XCB_ATOM_NONE ||
        !supports(connection, root, request)) {
        return false;
    }
    // Watching before asking: the answer is handed out by the event loop only.
    FrameExtents::instance().whenTold(window, window, std::move(answered));
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = idOf(window);
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

std::optional<QMargins> knownFrameExtents(QWindow* window) {
    xcb_connection_t* connection = connectionOf(window);
    if (connection == nullptr) {
        return std::nullopt;
    }
    const std::optional<std::array<std::uint32_t, 4>> edges =
        FrameExtents::instance().of(connection, window);
    if (!edges) {
        return std::nullopt;
    }
    const double ratio = window->devicePixelRatio();
    const auto logical = [ratio](std::uint32_t pixels) {
        return static_cast<int>(std::lround(static_cast<double>(pixels) / ratio));
    };
    // The property gives left, right, top, bottom.
    return QMargins(logical((*edges)[0]), logical((*edges)[2]), logical((*edges)[1]),
                    logical((*edges)[3]));
}

void allowOnlyMoveAndClose(QWindow* window) {
    xcb_connection_t* connection = connectionOf(window);
    if (connection == nullptr) {
        return;
    }
    const xcb_atom_t hints = atoms(connection).motifHints;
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
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, idOf(window), hints, hints, 32, 5,
                        value);
    xcb_flush(connection);
}

std::span<const int> windowIconSizes() {
    static constexpr int kSizes[] = {32, 64};
    return kSizes;
}

void showNoTitleBarIcon(QWindow* /*window*/) {
    // A window without an icon shows none, or the desktop's own choice.
}

} // namespace platform
