// SPDX-License-Identifier: MIT
#include "platform/errorline.h"
#include "platform/gui/fonts.h"
#include "platform/gui/qtmessages.h"
#include "platform/gui/windowsystem.h"
#include "platform/programdirectory.h"
#include "platform/randomsource.h"
#include "platform/startlimits.h"
#include "start.h"

#include <QApplication>
#include <QPixmapCache>
#include <QThreadPool>
#include <string>

int main(int /*argc*/, char* argv[]) {
    // Before anything of Qt starts, once: under limits that leave too little
    // room, Qt would hang, crash or misdraw; the program ends in words.
    if (const std::string refused = platform::checkStartLimits(); !refused.empty()) {
        platform::writeErrorLine("merivane: " + refused);
        return 1;
    }
    platform::endUncaughtOutOfMemoryInWords();
    // The program takes no command line, so Qt is given none of it either.
    // Whole device pixels per logical pixel, the rest of a desktop's scale
    // going into the logical resolution: the twips then convert to whole
    // pixels, and lines, borders and the icon stay sharp at 120 or 144 dpi.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    platform::watchQtMessages();
    QApplication application(qtArgc, qtArgv);
    platform::qtHasStarted();
    QApplication::setApplicationName(QStringLiteral("Merivane"));
    QApplication::setApplicationVersion(QStringLiteral(MERIVANE_VERSION));
    // Wayland desktops find the launcher, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MERIVANE_APP_ID));
    platform::installFontSubstitutions();
    platform::useOwnTitleBars();
    // Nothing wakes while the window sits still. Qt paints with threads of its
    // pool, each of which would wake 30 s after its last job to end itself:
    // kept, they wait. Its pixmap cache, which the style fills, looks at its
    // pixmaps every 30 s for as long as it holds any: the two windows draw
    // their few controls without it.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    QPixmapCache::setCacheLimit(0);

    platform::ClockSeededRandom random;
    const int status = startProgram({&platform::executableDirectory, &random});
    platform::endWithoutTakingDownWayland(status);
    return status;
}
