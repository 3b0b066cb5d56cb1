// SPDX-License-Identifier: MIT
#include "qtmessages.h"

#include "platform/errorline.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// One thing Qt said, kept whole so that it can be passed on as it came.
struct Held {
    QtMsgType type;
    QByteArray category;
    QString message;
};

QtMessageHandler g_previous = nullptr;
bool g_starting = false; // the application object is being made
QList<Held> g_held;      // what Qt said while it was made, kept back until then
std::atomic<bool> g_saidNoOpenType{false};

// Why no display could be reached, from what the desktop session tells every
// program about its display; reading it here explains, it configures nothing.
QByteArray whyNoDisplay() {
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (x11.isEmpty() && wayland.isEmpty()) {
        return "no display was found (DISPLAY and WAYLAND_DISPLAY are not set). "
               "Start it from a desktop session.";
    }
    if (!x11.isEmpty()) {
        return "the display \"" + x11 +
               "\" named by DISPLAY could not be opened. Check that the desktop is running "
               "and that you may use it.";
    }
    // A display named without a folder lies in XDG_RUNTIME_DIR.
    if (!wayland.startsWith('/') && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return "the Wayland display \"" + wayland +
               "\" named by WAYLAND_DISPLAY could not be found: XDG_RUNTIME_DIR, the folder "
               "that holds it, is not set, and no X display is set. Start it from the desktop "
               "session, which sets both.";
    }
    return "the Wayland display \"" + wayland +
           "\" named by WAYLAND_DISPLAY could not be used, and no X display is set.";
}

// Qt's own words for what failed, in one line: what its platform layer said
// while it started, or else the first line of its last word.
QByteArray qtsReason(const QString& fatal) {
    QStringList said;
    for (const Held& held : std::as_const(g_held)) {
        said.append(held.message.simplified());
    }
    if (said.isEmpty()) {
        said.append(fatal.section(QLatin1Char('\n'), 0, 0).simplified());
    }
    return said.join(QStringLiteral("; ")).toUtf8();
}

// The one line for a platform layer that did not start. The display is
// blamed only where Qt says that it could not reach one, or where none is set
// at all; anything else is said in Qt's own words.
QByteArray failureLine(const QString& fatal) {
    const bool noDisplaySet =
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool unreachable = std::any_of(g_held.cbegin(), g_held.cend(), [](const Held& held) {
        return held.message.contains(QLatin1String("could not connect to display"));
    });
    if (unreachable || (noDisplaySet && g_held.isEmpty())) {
        return "merivane: Merivane needs a graphical desktop, but " + whyNoDisplay();
    }
    return "merivane: Merivane could not start its window system: " + qtsReason(fatal);
}

void passOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_previous != nullptr) {
        g_previous(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.trimmed().startsWith(QLatin1String("OpenType support missing for"))) {
        // Once for every face tried for a script, with the same meaning.
        if (g_saidNoOpenType.exchange(true)) {
            return;
        }
    }
    if (g_starting) {
        if (type == QtFatalMsg) {
            writeErrorLine(failureLine(message).toStdString());
            // No abort, and so no core dump: the cause is outside the program.
            std::_Exit(1);
        }
        g_held.append({type, QByteArray(context.category), message});
        return;
    }
    passOn(type, context, message);
}

} // namespace

void watchQtMessages() {
    g_starting = true;
    g_previous = qInstallMessageHandler(&handler);
}

void qtHasStarted() {
    g_starting = false;
    // The platform started after all: what it said may still matter.
    for (const Held& held : std::as_const(g_held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        passOn(held.type, context, held.message);
    }
    g_held.clear();
}

} // namespace platform
