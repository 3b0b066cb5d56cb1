// SPDX-License-Identifier: MIT
// Writes the program icon as PNG files for the desktop's icon theme: 32 pixels
// exactly as drawn, whole-number enlargements of it, and smaller sizes.
//   icongen OUTDIR
#include "merivane.xpm"

#include <QDir>
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen OUTDIR\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    const QImage icon = QImage(merivane_xpm).convertToFormat(QImage::Format_ARGB32);
    struct Size {
        int pixels;
        Qt::TransformationMode mode;
    };
    // Enlargements repeat pixels so the drawing stays crisp; the two smaller
    // sizes are averaged down, which keeps the balloon and its marks readable
    // where dropping pixels would break the outline.
    const Size sizes[] = {{16, Qt::SmoothTransformation}, {22, Qt::SmoothTransformation},
                          {32, Qt::FastTransformation},   {64, Qt::FastTransformation},
                          {128, Qt::FastTransformation},  {256, Qt::FastTransformation}};
    for (const Size& size : sizes) {
        const QString dir = QStringLiteral("%1x%1/apps").arg(size.pixels);
        if (!out.mkpath(dir)) {
            std::fprintf(stderr, "icongen: cannot make %s\n", qPrintable(out.filePath(dir)));
            return 1;
        }
        const QImage scaled =
            icon.scaled(size.pixels, size.pixels, Qt::IgnoreAspectRatio, size.mode);
        const QString file = out.filePath(dir + QStringLiteral("/" MERIVANE_APP_ID ".png"));
        if (!scaled.save(file, "PNG")) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
