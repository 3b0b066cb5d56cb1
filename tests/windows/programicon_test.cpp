// SPDX-License-Identifier: MIT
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

// Turns one grid letter into its opaque colour. Any other letter gives an invalid QColor, which
// equals no pixel read from an image, so a stray letter in the grid shows up as a difference
// instead of passing.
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
    // A square whose side is a whole multiple of 32 keeps the grid lookups below within rows and
    // columns 0 to 31. An image without pixels yields an empty string, so the tests compare the
    // size themselves first.
    if (image.width() != image.height() || image.width() % 32 != 0) {
        return QStringLiteral("size %1 x %2").arg(image.width()).arg(image.height());
    }
    const int factor = image.width() / 32;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Integer division maps a whole block to one grid cell: at factor 3, the pixels with x
            // from 6 to 8 all read column 2.
            const char index = kGrid[y / factor][x / factor];
            // Under "." only the alpha counts, since the colour of a fully transparent pixel is
            // not seen. Elsewhere the comparison includes alpha, so a half-transparent edge left
            // by smoothing fails.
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

// The first and last tests compare against the grid. The middle one compares enlargements with
// programIconImage(), so it relies on the first test to show that this image is right.
class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    void matchesTheGridPixelForPixel() {
        const QImage image = programIconImage();
        // The exact size is checked here because differenceFromGrid accepts any whole enlargement;
        // a 64 x 64 image would pass it.
        QCOMPARE(image.size(), QSize(32, 32));
        const QString difference = differenceFromGrid(image);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The logical size is 32 * factor / ratio: the last row makes 96 device pixels, which at 1.5
    // cover 64 logical ones. That row also shows that the factor need not equal the ratio.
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
        // size() counts device pixels, while deviceIndependentSize() divides them by the pixmap's
        // ratio, so the two checks together pin down both the factor and the ratio.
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

    // Each size the window icon offers is the grid, every pixel repeated as
    // a block: no size is scaled smoothly.
    void windowIconHasSharpLargerSizes() {
        // The two sizes are required by name before the loop, which would otherwise pass without
        // checking anything if the icon offered no sizes.
        const QIcon icon = programIcon();
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        QVERIFY(icon.availableSizes().contains(QSize(64, 64)));
        for (const QSize& size : icon.availableSizes()) {
            // A ratio of 1.0 makes the requested size mean device pixels, so the image can be
            // compared with `size` directly.
            const QImage image = icon.pixmap(size, 1.0).toImage();
            QCOMPARE(image.size(), size);
            const QString difference = differenceFromGrid(image);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }
};

} // namespace

QTEST_MAIN(ProgramIconTest)
#include "programicon_test.moc"
