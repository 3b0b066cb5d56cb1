// SPDX-License-Identifier: MIT
// The window system on Wayland: the program's own title bar, for compositors
// that leave frames to their clients.
#include "windowsystem.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <qpa/qplatformwindow.h>

#if defined(MERIVANE_WAYLAND_TITLE_BAR)
#include "platform/failure.h"
#include "platform/programdirectory.h"

#include <QCoreApplication>
#include <QString>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#endif

namespace platform {

void endWithoutTakingDownWayland(int status) {
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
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

namespace {

// Workaround for Qt 6.8's Wayland client (seen with 6.8.2; 6.4 is fine): a
// window's title bar is redrawn when the window gains or loses the keyboard,
// but the compositor is told only of the window's contents having changed,
// so it keeps showing the title bar as it was: the main window's stays active
// behind the About window, and the About window's inactive in front. Once a
// window's state has changed, its frame is flushed again, which tells the
// compositor. Qt reports nothing at the moment the state changes under
// Wayland (its own focus has often moved before), so the windows are looked
// at ten times a second.
void showTitleBarsAsTheyAre() {
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        return;
    }
    auto* watch = new QTimer(qGuiApp);
    QObject::connect(watch, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            QWindow* window = widget->windowHandle();
            if (!widget->isVisible() || window == nullptr || !window->isExposed() ||
                window->handle() == nullptr || widget->backingStore() == nullptr) {
                continue;
            }
            const bool active = window->handle()->isActive();
            const QVariant shown = window->property("merivaneTitleBarActive");
            if (shown.isValid() && shown.toBool() == active) {
                continue;
            }
            window->setProperty("merivaneTitleBarActive", active);
            // A paint of nothing gives the window a buffer not yet shown
            // (the one shown stays the compositor's until it lets go), and
            // that buffer goes to the compositor with its frame marked.
            QBackingStore* store = widget->backingStore();
            store->beginPaint(QRegion());
            store->endPaint();
            const QMargins frame = window->frameMargins();
            store->flush(
                QRegion(QRect(QPoint(-frame.left(), -frame.top()), widget->size().grownBy(frame))),
                window);
        }
    });
    watch->start(100);
}

} // namespace

void useOwnTitleBars() {
    if (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)) {
        showTitleBarsAsTheyAre();
    }
#if defined(MERIVANE_WAYLAND_TITLE_BAR)
    // The title bar uses the private interface of Qt's Wayland client, which
    // holds for one version of that library; elsewhere Qt's own title bar
    // serves. The library is loaded only where the program runs on Wayland;
    // elsewhere it is not even looked for, which costs a search of the
    // loader's cache and an open of the file.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
        loadedWaylandClientVersion() != MERIVANE_WAYLAND_CLIENT_VERSION) {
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
