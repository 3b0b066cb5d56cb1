// SPDX-License-Identifier: MIT
#include "programicon.h"

// The icon's pixels at 32 and 64, laid out at build time in the format the
// window system takes: the icon costs no file access, no image decoded and no
// scaling at start-up.
#include "programiconpixels.h"

#include <algorithm>

namespace {

// The icon at `factor` times its size, read straight from the compiled-in
// pixels where they are ready-made, so no copy is made until one is changed.
QImage iconImage(int factor) {
    if (factor == 1) {
        return {reinterpret_cast<const uchar*>(kProgramIcon32), kProgramIcon32Size,
                kProgramIcon32Size, qsizetype{kProgramIcon32Size} * 4,
                QImage::Format_ARGB32_Premultiplied};
    }
    if (factor == 2) {
        return {reinterpret_cast<const uchar*>(kProgramIcon64), kProgramIcon64Size,
                kProgramIcon64Size, qsizetype{kProgramIcon64Size} * 4,
                QImage::Format_ARGB32_Premultiplied};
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
