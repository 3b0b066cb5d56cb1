// SPDX-License-Identifier: MIT
// The windows know one screen, the primary monitor: here it lies right of a
// smaller one, which comes first in space but not in rank.
#include "form1.h"
#include "form2.h"
#include "helpers.h"
#include "platform/gui/fonts.h"

#include <QScreen>
#include <QTest>

namespace {

class ScreensTest : public QObject {
    Q_OBJECT

private:
    testsupport::MainWindowFixture m_fixture;

private slots:
    void initTestCase() {
        platform::installFontSubstitutions();
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().left(), 640);
    }
    void cleanup() { m_fixture.reset(); }

    void mainWindowCentresOnThePrimaryMonitor() {
        Form1* form = m_fixture.make("An entry", 0.0f);
        form->move(10, 10); // on the other monitor
        form->Load();
        const QRect primary = QGuiApplication::primaryScreen()->geometry();
        const QRect frame = form->frameGeometry();
        QVERIFY2(qAbs(frame.center().x() - primary.center().x()) <= 1,
                 qPrintable(
                     QStringLiteral("frame at x %1, width %2").arg(frame.x()).arg(frame.width())));
        QVERIFY(qAbs(frame.center().y() - primary.center().y()) <= 1);
        QCOMPARE(form->windowHandle()->screen(), QGuiApplication::primaryScreen());
    }

    void aboutWindowCountsFromThePrimaryMonitor() {
        Form2 about;
        const QPoint corner = QGuiApplication::primaryScreen()->geometry().topLeft();
        QCOMPARE(about.geometry().topLeft(), corner + testsupport::atScreenScale(QPoint(171, 170)));
    }
};

} // namespace

MERIVANE_WINDOW_TEST_MAIN(ScreensTest)
#include "screens_test.moc"
