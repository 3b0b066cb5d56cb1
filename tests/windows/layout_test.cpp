// SPDX-License-Identifier: MIT
// Both windows at one desktop scale (the test runs once for each of the
// common ones): no two controls overlap but the title and its shadow, every
// control lies inside its window, and the icon is as large as it can be in
// whole steps without touching anything over.
#include "form1.h"
#include "form2.h"
#include "helpers.h"
#include "linecontrol.h"
#include "platform/gui/fonts.h"

#include <QLabel>
#include <QScreen>
#include <QTest>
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

        // Whole enlargements: 32 device pixels up to 168 dpi, then 64 and 96.
        const std::map<int, int> iconPixels = {{96, 32},  {120, 32}, {144, 32}, {168, 32},
                                               {192, 64}, {240, 64}, {288, 96}};
        const auto expected = iconPixels.find(desktopDpi());
        QVERIFY2(expected != iconPixels.end(), qPrintable(QString::number(desktopDpi())));
        const auto* image = form->findChild<QLabel*>(QStringLiteral("Image1"));
        QCOMPARE(image->pixmap().width(), expected->second);
        QCOMPARE(image->pixmap().height(), expected->second);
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
    }
};

} // namespace

MERIVANE_WINDOW_TEST_MAIN(LayoutTest)

#include "layout_test.moc"
