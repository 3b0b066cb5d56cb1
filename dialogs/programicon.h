// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// What screen readers call the icon wherever it stands.
inline constexpr char kProgramIconName[] = "Merivane icon";

// The program icon, 32 x 32 pixels, transparent where the design's grid is.
QImage programIconImage();

// The icon enlarged `factor` times by repeating pixels, so that no scale ever
// blurs it, for a screen of `devicePixelRatio`: 32 x `factor` device pixels.
QPixmap programIconPixmap(double devicePixelRatio, int factor);

// The window icon, at each size the window system takes (16 to 64 on
// Windows, 32 and 64 elsewhere), every pixel one of the grid's.
QIcon programIcon();
