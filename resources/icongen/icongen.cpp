// SPDX-License-Identifier: MIT
// Draws the program icon's files from its pixel grid (merivane.xpm):
//   icongen OUTDIR        PNG files for the desktop's icon theme, 16 to 256 pixels
//   icongen --ico FILE    the Windows icon file, at 16 to 48 and 256 pixels
//   icongen --installer-pictures HEADER WIZARD
//                         the installer's header (150 x 57) and side
//                         (164 x 314) pictures, as 24-bit BMP files
//   icongen --pixels FILE a C++ header with the icon's pixels at 16, 32 and 64,
//                         ready for the program to use as they are
// Sizes repeat pixels by whole numbers (16 halves the grid), so the drawing
// stays crisp and even at every size; where none fits, the drawing is centred.
#include "merivane.xpm"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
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

// `image` in the middle of a `width` x `height` picture of `background`.
QImage centred(const QImage& image, int width, int height, QColor background) {
    QImage out(width, height, QImage::Format_ARGB32);
    out.fill(background);
    QPainter painter(&out);
    painter.drawImage((width - image.width()) / 2, (height - image.height()) / 2, image);
    return out;
}

int saveBmp(const QImage& image, const QString& file) {
    // 24 bits a pixel, as the installer reads its pictures.
    if (!image.convertToFormat(QImage::Format_RGB888).save(file, "BMP")) {
        std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

// The installer's pictures: the icon at its own size in the header of each
// page, and twice its size on the side of the first and last pages, on white.
int writeInstallerPictures(const QString& header, const QString& wizard) {
    const QImage icon = iconImage();
    const QImage twice = icon.scaled(icon.width() * 2, icon.height() * 2, Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
    return saveBmp(centred(icon, 150, 57, Qt::white), header) != 0 ||
                   saveBmp(centred(twice, 164, 314, Qt::white), wizard) != 0
               ? 1
               : 0;
}

// The icon at `pixels`: the grid halved or whole-number enlarged with nearest
// neighbour, so every pixel is one of the grid's, and where no such size
// fits, the largest that does, centred (20 and 24 hold the 16, 40 and 48 the
// 32).
QImage iconAt(const QImage& icon, int pixels) {
    const int fitting = pixels < 32 ? 16 : pixels / 32 * 32;
    const QImage grid =
        icon.scaled(fitting, fitting, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return fitting == pixels ? grid : centred(grid, pixels, pixels, Qt::transparent);
}

// An icon file of PNG images, which Windows reads at every size: a header,
// one directory entry an image, then the images.
int writeWindowsIcon(const QString& file) {
    const QImage icon = iconImage();
    // Every size Windows asks for at the common scales: 16 to 32 for title
    // bars, 32 to 48 for the taskbar and Alt+Tab, 256 for Explorer.
    const int sizes[] = {16, 20, 24, 32, 40, 48, 256};
    std::vector<QByteArray> images;
    for (const int pixels : sizes) {
        const QImage scaled = iconAt(icon, pixels);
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

// The program's own copies of the icon, in the format its window system takes
// without converting, so that the window needs no image decoded or scaled at
// start-up.
int writePixels(const QString& file) {
    const QImage icon = iconImage();
    QByteArray out = "// Generated by icongen from merivane.xpm: do not edit.\n"
                     "#pragma once\n\n#include <cstdint>\n\n"
                     "// QImage::Format_ARGB32_Premultiplied, row after row.\n";
    for (const int pixels : {16, 32, 64}) {
        const QImage scaled =
            iconAt(icon, pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        out += QStringLiteral("inline constexpr int kProgramIcon%1Size = %1;\n"
                              "inline constexpr std::uint32_t kProgramIcon%1[%2] = {")
                   .arg(scaled.width())
                   .arg(scaled.width() * scaled.height())
                   .toUtf8();
        for (int y = 0; y < scaled.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(scaled.constScanLine(y));
            for (int x = 0; x < scaled.width(); ++x) {
                out += (x % 8 == 0 ? "\n    " : " ") + QByteArray("0x") +
                       QByteArray::number(row[x], 16).rightJustified(8, '0') + ',';
            }
        }
        out += "\n};\n";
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
    if (argc == 3 && qstrcmp(argv[1], "--pixels") == 0) {
        return writePixels(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 4 && qstrcmp(argv[1], "--installer-pictures") == 0) {
        return writeInstallerPictures(QString::fromLocal8Bit(argv[2]),
                                      QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 2) {
        return writeThemeIcons(QString::fromLocal8Bit(argv[1]));
    }
    std::fprintf(stderr, "usage: icongen OUTDIR | icongen --ico FILE | icongen --pixels FILE | "
                         "icongen --installer-pictures HEADER WIZARD\n");
    return 2;
}
