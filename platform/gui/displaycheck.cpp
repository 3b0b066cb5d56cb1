// SPDX-License-Identifier: MIT
#include "displaycheck.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

QtMessageHandler g_previous = nullptr;
QStringList g_held; // the platform's own words, kept back while the watch lasts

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
    return "the Wayland display \"" + wayland +
           "\" named by WAYLAND_DISPLAY could not be used, and no X display is set.";
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const QByteArray line =
            "merivane: Merivane needs a graphical desktop, but " + whyNoDisplay() + "\n";
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        // No abort, and so no core dump: the cause is outside the program.
        std::_Exit(1);
    }
    if (context.category != nullptr && qstrncmp(context.category, "qt.qpa.", 7) == 0) {
        g_held.append(message);
        return;
    }
    if (g_previous != nullptr) {
        g_previous(type, context, message);
    }
}

} // namespace

void watchForMissingDisplay() {
    g_previous = qInstallMessageHandler(&handler);
}

void endDisplayWatch() {
    qInstallMessageHandler(g_previous);
    // The platform started after all: what it said may still matter.
    for (const QString& message : std::as_const(g_held)) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    g_held.clear();
}

} // namespace platform
