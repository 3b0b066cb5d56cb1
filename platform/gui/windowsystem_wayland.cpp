// SPDX-License-Identifier: MIT
// The window system on Wayland: the program's own title bar, for compositors
// that leave frames to their clients.
#include "windowsystem.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <cstdio>
#include <cstdlib>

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
    // Workaround for Qt 6.4's Wayland client alone, chosen by the Qt in use.
    const QVersionNumber qt = QLibraryInfo::version();
    if (QGuiApplication::platformName() == QLatin1String("wayland") && qt >= QVersionNumber(6, 4) &&
        qt < QVersionNumber(6, 5)) {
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

void useOwnTitleBars() {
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
