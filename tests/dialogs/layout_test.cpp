// SPDX-License-Identifier: MIT
// Both windows at one desktop scale (the test runs once for each of the
// common ones): no two controls overlap but the title and its shadow, every
// control lies inside its window, the icon is as large as it can be in whole
// steps without touching anything over, and every text is drawn in a face
// that scales, at the size the scale asks for, bold where the design is, and
// fits its control.
#include "form1.h"
#include "form2.h"
#include "helpers.h"
#include "linecontrol.h"
#include "platform/gui/fonts.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

QString keyOf(const QWidget* widget) {
    const QVariant index = widget->property("index");
    return index.isValid() ? QStringLiteral("%1(%2)").arg(widget->objectName()).arg(index.toInt())
                           : widget->objectName();
}

// The desktop's resolution as the user set it: Qt's device pixels times its
// logical resolution.
int desktopDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return static_cast<int>(
        std::lround(screen->logicalDotsPerInchX() * screen->devicePixelRatio()));
}

class LayoutTest : public QObject {
    Q_OBJECT

private:
    testsupport::MainWindowFixture m_fixture;

    static void checkNoOverlap(QWidget* window, const QSet<QString>& mayOverlap) {
        const QRect inside(QPoint(0, 0), window->size());
        const auto controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* control : controls) {
            if (control->objectName().isEmpty()) {
                continue;
            }
            QVERIFY2(inside.contains(control->geometry()),
                     qPrintable(keyOf(control) + QStringLiteral(" leaves the window")));
            for (const QWidget* other : controls) {
                // Lines that meet at a corner share its pixel, as drawn.
                const bool lines = qobject_cast<const LineControl*>(control) != nullptr &&
                                   qobject_cast<const LineControl*>(other) != nullptr;
                if (other == control || other->objectName().isEmpty() || lines ||
                    (mayOverlap.contains(keyOf(control)) && mayOverlap.contains(keyOf(other)))) {
                    continue;
                }
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(keyOf(control) + QStringLiteral(" overlaps ") + keyOf(other)));
            }
        }
    }

    // Each control with text: its face scales (a raster face neither grows
    // with the dpi nor has a true bold), is as large as its points at this
    // resolution and as bold as asked, and its text fits the control.
    static void checkText(QWidget* window) {
        const auto controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls) {
            QString text;
            bool wraps = false;
            Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
            if (const auto* label = qobject_cast<const QLabel*>(control)) {
                text = label->text();
                wraps = label->wordWrap();
                alignment = label->alignment();
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
                text = button->text();
            } else if (qobject_cast<const QPlainTextEdit*>(control) == nullptr) {
                continue;
            }
            const QFont font = control->font();
            const QFontInfo drawn(font);
            const QString what = keyOf(control) + QStringLiteral(" in ") + drawn.family();
            QVERIFY2(QFontDatabase::isSmoothlyScalable(drawn.family(), drawn.styleName()),
                     qPrintable(what + QStringLiteral(" does not scale")));
            QVERIFY2(drawn.bold() == font.bold(), qPrintable(what + QStringLiteral(": bold?")));
            // The face's own size as drawn (a raster face's nearest), in the
            // screen's pixels; Qt sizes a face in whole logical pixels.
            const double devicePixels = drawn.pointSizeF() * desktopDpi() / 72.0;
            const double asked = font.pointSizeF() * desktopDpi() / 72.0;
            const double ratio = control->devicePixelRatioF();
            QVERIFY2(
                std::abs(devicePixels - asked) <= 0.5 * ratio + 0.5,
                qPrintable(
                    what +
                    QStringLiteral(" is %1 device pixels, not %2").arg(devicePixels).arg(asked)));
            if (text.isEmpty()) {
                continue;
            }
            const QRect room = control->contentsRect();
            const QRect needed = QFontMetrics(font).boundingRect(
                room, int(alignment) | (wraps ? int(Qt::TextWordWrap) : 0), text);
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(what + QStringLiteral(": \"%1\" needs %2 x %3, has %4 x %5")
                                           .arg(text)
                                           .arg(needed.width())
                                           .arg(needed.height())
                                           .arg(room.width())
                                           .arg(room.height())));
        }
    }

private slots:
    void initTestCase() { platform::installFontSubstitutions(); }
    void cleanup() { m_fixture.reset(); }

    void mainWindow() {
        Form1* form = m_fixture.make("An entry", 0.0f);
        form->Load();
        checkNoOverlap(form, {});
        auto* text = form->findChild<QWidget*>(QStringLiteral("Text1"));
        auto* panel = form->findChild<QFrame*>(QStringLiteral("Picture2"));
        QVERIFY(panel->contentsRect().contains(text->geometry()));
        // The entry's box as large as the design's 547 x 277 pixels at 120
        // dpi make at this scale, to a pixel (to half a logical pixel where a
        // logical pixel is three of the screen's).
        const double scale = desktopDpi() / 120.0;
        const double ratio = text->devicePixelRatioF();
        const double slack = std::max(1.0, 0.5 * ratio + 0.5);
        QVERIFY2(std::abs(text->width() * ratio - 547 * scale) <= slack &&
                     std::abs(text->height() * ratio - 277 * scale) <= slack,
                 qPrintable(QStringLiteral("Text1 is %1 x %2 pixels, the design %3 x %4")
                                .arg(text->width() * ratio)
                                .arg(text->height() * ratio)
                                .arg(547 * scale)
                                .arg(277 * scale)));

        // Whole enlargements: 32 device pixels up to 168 dpi, then 64 and 96.
        const std::map<int, int> iconPixels = {{96, 32},  {120, 32}, {144, 32}, {168, 32},
                                               {192, 64}, {240, 64}, {288, 96}};
        const auto expected = iconPixels.find(desktopDpi());
        QVERIFY2(expected != iconPixels.end(), qPrintable(QString::number(desktopDpi())));
        const auto* image = form->findChild<QLabel*>(QStringLiteral("Image1"));
        QCOMPARE(image->pixmap().width(), expected->second);
        QCOMPARE(image->pixmap().height(), expected->second);
        checkText(form);
    }

    void aboutWindow() {
        Form2 about;
        // The title and its shadow overlap, and the version stands in their
        // boxes' lower right corner, as designed.
        checkNoOverlap(&about, {QStringLiteral("Label1(0)"), QStringLiteral("Label1(1)"),
                                QStringLiteral("Label2")});
        // The icon stands inside its raised frame.
        const auto edge = [&](const char* name) {
            return about.findChild<LineControl*>(QString::fromUtf8(name))->line();
        };
        const QRect frameInside(QPoint(edge("Line2").x1() + 2, edge("Line1").y1() + 2),
                                QPoint(edge("Line3").x1() - 1, edge("Line4").y1() - 1));
        const auto* image = about.findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY2(frameInside.contains(image->geometry()),
                 qPrintable(QStringLiteral("icon at %1,%2 size %3 in a frame to %4,%5")
                                .arg(image->x())
                                .arg(image->y())
                                .arg(image->width())
                                .arg(frameInside.right())
                                .arg(frameInside.bottom())));
        QVERIFY(image->pixmap().width() % 32 == 0);
        checkText(&about);
    }
};

} // namespace

MERIVANE_WINDOW_TEST_MAIN(LayoutTest)

#include "layout_test.moc"
