// SPDX-License-Identifier: MIT
// The window system on Linux: X11, where the window manager is asked and told
// about frames; under Wayland the compositor places and frames windows, and
// each call here falls back to what Qt itself knows, or does nothing.
#include "windowsystem.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <optional>
#include <string_view>
#include <xcb/xcb.h>

namespace platform {

namespace {

// The libxcb calls made here, taken from the libxcb that Qt's xcb plugin has
// loaded rather than linked: a library the program links is searched for
// every symbol that every library binds at start-up, which cost about 0.6 M
// instructions (0.7%) of each start, under Wayland too.
struct XcbCalls {
    decltype(&xcb_intern_atom) intern_atom = nullptr;
    decltype(&xcb_intern_atom_reply) intern_atom_reply = nullptr;
    decltype(&xcb_get_property) get_property = nullptr;
    decltype(&xcb_get_property_reply) get_property_reply = nullptr;
    decltype(&xcb_get_property_value) get_property_value = nullptr;
    decltype(&xcb_get_property_value_length) get_property_value_length = nullptr;
    decltype(&xcb_change_property) change_property = nullptr;
    decltype(&xcb_send_event) send_event = nullptr;
    decltype(&xcb_flush) flush = nullptr;
    decltype(&xcb_get_setup) get_setup = nullptr;
    decltype(&xcb_setup_roots_iterator) setup_roots_iterator = nullptr;
};

template <typename Call> bool take(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

// The calls, or nullptr where no libxcb is loaded (away from X11).
const XcbCalls* xcb() {
    static const std::optional<XcbCalls> calls = []() -> std::optional<XcbCalls> {
        void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (library == nullptr) {
            return std::nullopt;
        }
        XcbCalls c;
        const bool all =
            take(library, "xcb_intern_atom", c.intern_atom) &&
            take(library, "xcb_intern_atom_reply", c.intern_atom_reply) &&
            take(library, "xcb_get_property", c.get_property) &&
            take(library, "xcb_get_property_reply", c.get_property_reply) &&
            take(library, "xcb_get_property_value", c.get_property_value) &&
            take(library, "xcb_get_property_value_length", c.get_property_value_length) &&
            take(library, "xcb_change_property", c.change_property) &&
            take(library, "xcb_send_event", c.send_event) && take(library, "xcb_flush", c.flush) &&
            take(library, "xcb_get_setup", c.get_setup) &&
            take(library, "xcb_setup_roots_iterator", c.setup_roots_iterator);
        return all ? std::optional<XcbCalls>(c) : std::nullopt;
    }();
    return calls ? &*calls : nullptr;
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb()->intern_atom_reply(
        connection,
        xcb()->intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the window manager says it answers `request`.
bool supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const Reply<xcb_get_property_reply_t> reply(xcb()->get_property_reply(
        connection,
        xcb()->get_property(connection, 0, root, atomNamed(connection, "_NET_SUPPORTED"),
                            XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb()->get_property_value(reply.get()));
    const int count = xcb()->get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == request) {
            return true;
        }
    }
    return false;
}

// The X11 connection that `window` lives on, or nullptr away from X11 and
// for a window whose native window is not made yet.
xcb_connection_t* connectionOf(const QWindow* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return window == nullptr || window->handle() == nullptr || x11 == nullptr || xcb() == nullptr
               ? nullptr
               : x11->connection();
}

xcb_window_t idOf(const QWindow* window) {
    return static_cast<xcb_window_t>(window->winId());
}

// Waits, among the events the event loop hands out, for the window manager to
// set the frame's extents on one window, then runs the answer once, after
// the event has been handled. Lives no longer than its window.
class FrameExtentsWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameExtentsWatch(QWindow* window, xcb_atom_t extents, std::function<void()> answered)
        : QObject(window), m_id(idOf(window)), m_extents(extents), m_answered(std::move(answered)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (m_answered == nullptr || type != QByteArrayLiteral("xcb_generic_event_t")) {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window == m_id && notify->atom == m_extents &&
            notify->state == XCB_PROPERTY_NEW_VALUE) {
            // Qt handles the event too (its own frame margins follow it);
            // the answer runs once that is done.
            QMetaObject::invokeMethod(parent(), std::move(m_answered), Qt::QueuedConnection);
            m_answered = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    xcb_window_t m_id;
    xcb_atom_t m_extents;
    std::function<void()> m_answered;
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
    const xcb_window_t root = xcb()->setup_roots_iterator(xcb()->get_setup(connection)).data->root;
    const xcb_atom_t request = atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atomNamed(connection, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !supports(connection, root, request)) {
        return false;
    }
    // Watching before asking: the answer is handed out by the event loop only.
    new FrameExtentsWatch(window, extents, std::move(answered));
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = idOf(window);
    message.type = request;
    xcb()->send_event(connection, 0, root,
                      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                      reinterpret_cast<const char*>(&message));
    xcb()->flush(connection);
    return true;
}

std::optional<QMargins> knownFrameExtents(QWindow* window) {
    xcb_connection_t* connection = connectionOf(window);
    if (connection == nullptr) {
        return std::nullopt;
    }
    const xcb_atom_t extents = atomNamed(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const Reply<xcb_get_property_reply_t> reply(xcb()->get_property_reply(
        connection,
        xcb()->get_property(connection, 0, idOf(window), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!reply || reply->format != 32 || xcb()->get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    std::uint32_t edges[4];
    std::memcpy(edges, xcb()->get_property_value(reply.get()), sizeof edges);
    const double ratio = window->devicePixelRatio();
    const auto logical = [ratio](std::uint32_t pixels) {
        return static_cast<int>(std::lround(static_cast<double>(pixels) / ratio));
    };
    // The property gives left, right, top, bottom.
    return QMargins(logical(edges[0]), logical(edges[2]), logical(edges[1]), logical(edges[3]));
}

void allowOnlyMoveAndClose(QWindow* window) {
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
    xcb()->change_property(connection, XCB_PROP_MODE_REPLACE, idOf(window), hints, hints, 32, 5,
                           value);
    xcb()->flush(connection);
}

std::span<const int> windowIconSizes() {
    static constexpr int kSizes[] = {32, 64};
    return kSizes;
}

void showNoTitleBarIcon(QWindow* /*window*/) {
    // A window without an icon shows none, or the desktop's own choice.
}

} // namespace platform
