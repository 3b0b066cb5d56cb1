// SPDX-License-Identifier: MIT
#include "programicon.h"

// The icon's pixels at 32 and 64, laid out at build time in the format the
// window system takes: the icon costs no file access, no image decoded and no
// scaling at start-up.
#include "programiconpixels.h"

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
    // 32 and 64 serve title bars and task switchers at any common scale; the
    // larger sizes come from the icon theme, and converting them for the
    // window system at every start would cost more than the rest of the icon.
    for (const int factor : {1, 2}) {
        icon.addPixmap(QPixmap::fromImage(iconImage(factor)));
    }
    return icon;
}
