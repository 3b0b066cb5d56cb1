// SPDX-License-Identifier: MIT
#include "programicon.h"

// programiconpixels.h: the icon's pixels at 16, 32 and 64, laid out at build
// time in the format the window system takes, so that the icon costs no file
// access, no image decoded and no scaling at start-up.
#include "platform/gui/windowsystem.h"
#include "programiconpixels.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace {

// An image over compiled-in square pixels; no copy is made until one is changed.
QImage compiledIn(const std::uint32_t* pixels, int size) {
    return {reinterpret_cast<const uchar*>(pixels), size, size, qsizetype{size} * 4,
            QImage::Format_ARGB32_Premultiplied};
}

// The icon at `factor` times its size, straight from the pixels where they
// are ready-made.
QImage iconImage(int factor) {
    if (factor == 1) {
        return compiledIn(kProgramIcon32, kProgramIcon32Size);
    }
    if (factor == 2) {
        return compiledIn(kProgramIcon64, kProgramIcon64Size);
    }
    const QImage image = iconImage(1);
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

QImage programIconImage() {
    return iconImage(1);
}

QPixmap programIconPixmap(double devicePixelRatio, int factor) {
    QPixmap pixmap = QPixmap::fromImage(iconImage(std::max(factor, 1)));
    pixmap.setDevicePixelRatio(devicePixelRatio > 0 ? devicePixelRatio : 1.0);
    return pixmap;
}

QIcon programIcon() {
    QIcon icon;
    // The sizes the window system takes as they are: each the grid at 16, 32
    // or 64, or, where none fits, the largest that does, centred (20 and 24
    // hold the 16, 40 and 48 the 32), as the icon file has them. Larger
    // sizes come from the icon file or theme; converting them for the window
    // system at every start would cost more than the rest of the icon.
    for (const int pixels : platform::windowIconSizes()) {
        const int fitting = pixels >= 64 ? 64 : pixels >= 32 ? 32 : 16;
        const QImage grid = fitting == 16   ? compiledIn(kProgramIcon16, kProgramIcon16Size)
                            : fitting == 32 ? iconImage(1)
                                            : iconImage(2);
        if (fitting == pixels) {
            icon.addPixmap(QPixmap::fromImage(grid));
            continue;
        }
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.drawImage((pixels - fitting) / 2, (pixels - fitting) / 2, grid);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
