// SPDX-License-Identifier: MIT
#include "platform/gui/displaycheck.h"
#include "platform/gui/fonts.h"
#include "platform/gui/windowsystem.h"
#include "platform/programdirectory.h"
#include "platform/randomsource.h"
#include "start.h"

#include <QApplication>

int main(int /*argc*/, char* argv[]) {
    // The program takes no command line, so Qt is given none of it either.
    // Whole device pixels per logical pixel, the rest of a desktop's scale
    // going into the logical resolution: the twips then convert to whole
    // pixels, and lines, borders and the icon stay sharp at 120 or 144 dpi.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    platform::watchForMissingDisplay();
    QApplication application(qtArgc, qtArgv);
    platform::endDisplayWatch();
    QApplication::setApplicationName(QStringLiteral("Merivane"));
    QApplication::setApplicationVersion(QStringLiteral(MERIVANE_VERSION));
    // Wayland desktops find the launcher, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MERIVANE_APP_ID));
    platform::installFontSubstitutions();
    platform::useOwnTitleBars();

    platform::ClockSeededRandom random;
    return startProgram({&platform::executableDirectory, &random});
}
