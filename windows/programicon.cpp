// SPDX-License-Identifier: MIT
#include "programicon.h"

// The XPM is C source: compiled in, it costs no file access and no image plugin
// at start-up.
#include "merivane.xpm"

QImage programIconImage() {
    static const QImage image = QImage(merivane_xpm).convertToFormat(QImage::Format_ARGB32);
    return image;
}

QPixmap programIconPixmap(double devicePixelRatio, int factor) {
    const QImage image = programIconImage();
    QPixmap pixmap =
        QPixmap::fromImage(factor == 1 ? image
                                       : image.scaled(image.size() * factor, Qt::IgnoreAspectRatio,
                                                      Qt::FastTransformation));
    pixmap.setDevicePixelRatio(devicePixelRatio > 0 ? devicePixelRatio : 1.0);
    return pixmap;
}

QIcon programIcon() {
    QIcon icon;
    const QImage image = programIconImage();
    // 32 and 64 serve title bars and task switchers at any common scale; the
    // larger sizes come from the icon theme, and converting them for the
    // window system at every start would cost more than the rest of the icon.
    for (const int factor : {1, 2}) {
        icon.addPixmap(QPixmap::fromImage(
            image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    return icon;
}
