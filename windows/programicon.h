#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The program icon, 32 x 32 pixels, transparent where the design's grid is.
QImage ProgramIconImage();

// The icon at its own size for a screen of `devicePixelRatio`: 32 device pixels,
// enlarged by the whole part of the ratio when that is 2 or more, by repeating
// pixels, so a fractional scale never blurs it.
QPixmap ProgramIconPixmap(double devicePixelRatio);

// The window icon: the image at 32, and doubled to 64 by repeating pixels.
QIcon ProgramIcon();
