// SPDX-License-Identifier: MIT
#include "platform/gui/windowsystem.h"
#include "programicon.h"

#include <QTest>

namespace {

// The design's grid, one palette index a pixel, "." transparent; copied here
// on its own so that the icon file is checked against it, not against itself.
const char* const kGrid[32] = {
    "...........0000000000...........", "........000BFBFBFBFBF000........",
    "......00BFBFBFBFBFBFBFBF00......", ".....0FBFBFBFBFBFBFBFBFBFB0.....",
    "....0FB4BFB4BFBFBFBFBFBFBFB0....", "...0FB4BFB4BFBFBFBFBFBFBFBFB0...",
    "..0FB4BFB4BFBFBFBFBFBFBFBFBFB0..", ".0FBF444F444FBFBFBFBFBFBFBFBFB0.",
    ".0BFB444B444BFBFBFBFBFBFBFBFBF0.", "0BFBF444F444FB4B4B4B4B4B4B4BFBF0",
    "0FBFBFBFBFBFBFBFBFBFBFBFBFBFBFB0", "0BFBFBFBFBFBFBFBFBFBFBFBFBFBFBF0",
    "0FBF4F4F4F4F4F4F4F4F4F4F4F4FBFB0", "0BFBFBFBFBFBFBFBFBFBFBFBFBFBFBF0",
    "0FBFBFBFBFBFBFBFBFBFBFBFBFBFBFB0", "0BFB4B4B4B4B4B4B4B4B4B4B4B4BFBF0",
    "0FBFBFBFBFBFBFBFBFBFBFBFBFBFBFB0", ".0FBFBFBFBFBFBFBFBF444F444FBFB0.",
    ".0BF4F4F4F4F4F4F4FB444B444BFBF0.", "..0BFBFBFBFBFBFBBBF444F444FBF0..",
    "...0BFBFBFBFBFBFBFBFB4BFB4BF0...", "....0BFBFBFBFBFBFBFB4BFB4BF0....",
    "...0BFBFBFBFBFBFBFB4BFB4BF0.....", "...0FBFBFBFBFBFBFBFBFBFB00......",
    "..0FBFB00FBFBFBFBFBFB000........", "..0BF00..000000000000...........",
    ".0BF0...........................", ".000............................",
    "00..............................", "................................",
    "................................", "................................",
};

QColor paletteColour(char index) {
    switch (index) {
    case '0':
        return QColor::fromRgb(0xFF000000u);
    case '4':
        return QColor::fromRgb(0xFF000080u);
    case 'B':
        return QColor::fromRgb(0xFFFFFF00u);
    case 'F':
        return QColor::fromRgb(0xFFFFFFFFu);
    default:
        return {};
    }
}

// Where `image`, a whole enlargement of the icon, first differs from the grid
// (every pixel of it a block of the grid's), or an empty string.
QString differenceFromGrid(const QImage& image) {
    if (image.width() != image.height() || image.width() % 32 != 0) {
        return QStringLiteral("size %1 x %2").arg(image.width()).arg(image.height());
    }
    const int factor = image.width() / 32;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const char index = kGrid[y / factor][x / factor];
            const bool same = index == '.' ? pixel.alpha() == 0 : pixel == paletteColour(index);
            if (!same) {
                return QStringLiteral("%1,%2 at %3x: %4, the grid has %5")
                    .arg(x)
                    .arg(y)
                    .arg(factor)
                    .arg(pixel.name(QColor::HexArgb))
                    .arg(QChar::fromLatin1(index));
            }
        }
    }
    return {};
}

// Where `image`, the icon at 16 pixels, first has a pixel that is none of
// the four in its block of the grid, or an empty string.
QString differenceFromHalvedGrid(const QImage& image) {
    if (image.size() != QSize(16, 16)) {
        return QStringLiteral("size %1 x %2").arg(image.width()).arg(image.height());
    }
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            bool same = false;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const char index = kGrid[2 * y + dy][2 * x + dx];
                    same =
                        same || (index == '.' ? pixel.alpha() == 0 : pixel == paletteColour(index));
                }
            }
            if (!same) {
                return QStringLiteral("%1,%2: %3 is none of the grid's block")
                    .arg(x)
                    .arg(y)
                    .arg(pixel.name(QColor::HexArgb));
            }
        }
    }
    return {};
}

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    void matchesTheGridPixelForPixel() {
        const QImage image = programIconImage();
        QCOMPARE(image.size(), QSize(32, 32));
        const QString difference = differenceFromGrid(image);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void enlargesByRepeatingPixels_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QSizeF>("logical");
        QTest::newRow("1x at 1") << 1.0 << 1 << QSizeF(32, 32);
        QTest::newRow("2x at 2") << 2.0 << 2 << QSizeF(32, 32);
        QTest::newRow("3x at 1.5") << 1.5 << 3 << QSizeF(64, 64);
    }
    void enlargesByRepeatingPixels() {
        QFETCH(double, ratio);
        QFETCH(int, factor);
        QFETCH(QSizeF, logical);
        const QPixmap pixmap = programIconPixmap(ratio, factor);
        const int devicePixels = 32 * factor;
        QCOMPARE(pixmap.size(), QSize(devicePixels, devicePixels));
        QCOMPARE(pixmap.deviceIndependentSize(), logical);
        // Nearest neighbour: every source pixel becomes a solid block.
        const QImage big = pixmap.toImage();
        const int f = devicePixels / 32;
        const QImage small = programIconImage();
        for (int y = 0; y < devicePixels; ++y) {
            for (int x = 0; x < devicePixels; ++x) {
                QCOMPARE(big.pixel(x, y), small.pixel(x / f, y / f));
            }
        }
    }

    // Each size the window system takes is in the window icon as it stands,
    // every pixel the grid's: doubled at 64, whole at 32, halved at 16 (each
    // pixel one of its block of four), and centred in a transparent margin
    // where none of these fits. No size is scaled smoothly.
    void windowIconHasEverySizeSharp() {
        const QIcon icon = programIcon();
        for (const int pixels : platform::windowIconSizes()) {
            QVERIFY2(icon.availableSizes().contains(QSize(pixels, pixels)),
                     qPrintable(QStringLiteral("no %1-pixel image").arg(pixels)));
            const QImage image = icon.pixmap(QSize(pixels, pixels), 1.0).toImage();
            QCOMPARE(image.size(), QSize(pixels, pixels));
            const int fitting = pixels >= 64 ? 64 : pixels >= 32 ? 32 : 16;
            const int margin = (pixels - fitting) / 2;
            for (int y = 0; y < pixels; ++y) {
                for (int x = 0; x < pixels; ++x) {
                    const bool inside =
                        x >= margin && y >= margin && x < margin + fitting && y < margin + fitting;
                    if (!inside) {
                        QVERIFY2(image.pixelColor(x, y).alpha() == 0,
                                 qPrintable(QStringLiteral("%1 pixels: %2,%3 in the margin is not "
                                                           "transparent")
                                                .arg(pixels)
                                                .arg(x)
                                                .arg(y)));
                    }
                }
            }
            const QImage grid = image.copy(margin, margin, fitting, fitting);
            const QString difference =
                fitting == 16 ? differenceFromHalvedGrid(grid) : differenceFromGrid(grid);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("%1 pixels: %2").arg(pixels).arg(difference)));
        }
    }
};

} // namespace

QTEST_MAIN(ProgramIconTest)
#include "programicon_test.moc"
