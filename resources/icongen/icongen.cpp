// SPDX-License-Identifier: MIT
// Draws the program icon's files from its pixel grid (merivane.xpm):
//   icongen OUTDIR        PNG files for the desktop's icon theme, 16 to 256 pixels
//   icongen --ico FILE    the Windows icon file, at 16, 32, 48 and 256 pixels
// Enlargements repeat pixels, so the drawing stays crisp at every size.
#include "merivane.xpm"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstdio>
#include <vector>

namespace {

QImage iconImage() {
    return QImage(merivane_xpm).convertToFormat(QImage::Format_ARGB32);
}

int writeThemeIcons(const QString& folder) {
    QDir out(folder);
    const QImage icon = iconImage();
    struct Size {
        int pixels;
        Qt::TransformationMode mode;
    };
    // The two smaller sizes are averaged down, which keeps the balloon and
    // its marks readable where dropping pixels would break the outline.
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

// An icon file of PNG images, which Windows reads at every size: a header,
// one directory entry an image, then the images.
int writeWindowsIcon(const QString& file) {
    const QImage icon = iconImage();
    const int sizes[] = {16, 32, 48, 256};
    std::vector<QByteArray> images;
    for (const int pixels : sizes) {
        // Nearest neighbour both ways, so every pixel is one of the grid's.
        const QImage scaled =
            icon.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        scaled.save(&buffer, "PNG");
        images.push_back(png);
    }
    QByteArray out;
    const auto put16 = [&out](quint16 value) {
        const quint16 le = qToLittleEndian(value);
        out.append(reinterpret_cast<const char*>(&le), 2);
    };
    const auto put32 = [&out](quint32 value) {
        const quint32 le = qToLittleEndian(value);
        out.append(reinterpret_cast<const char*>(&le), 4);
    };
    put16(0); // reserved
    put16(1); // an icon, not a cursor
    put16(static_cast<quint16>(images.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int pixels = sizes[i];
        out.append(static_cast<char>(pixels >= 256 ? 0 : pixels)); // width, 0 for 256
        out.append(static_cast<char>(pixels >= 256 ? 0 : pixels)); // height
        out.append('\0');                                          // no palette
        out.append('\0');                                          // reserved
        put16(1);                                                  // colour planes
        put16(32);                                                 // bits a pixel
        put32(static_cast<quint32>(images[i].size()));
        put32(offset);
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray& image : images) {
        out.append(image);
    }
    QFile target(file);
    if (!target.open(QIODevice::WriteOnly) || target.write(out) != out.size()) {
        std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], "--ico") == 0) {
        return writeWindowsIcon(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 2) {
        return writeThemeIcons(QString::fromLocal8Bit(argv[1]));
    }
    std::fprintf(stderr, "usage: icongen OUTDIR | icongen --ico FILE\n");
    return 2;
}
