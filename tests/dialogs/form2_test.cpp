// SPDX-License-Identifier: MIT
#include "form1.h"
#include "form2.h"
#include "helpers.h"
#include "linecontrol.h"
#include "platform/gui/fonts.h"
#include "support/fixeddraws.h"
#include "support/tempdir.h"

#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// The design's values, kept here on their own. Pixels at the design's scale
// of 120 dpi, from the top-left corner of the window's interior.
struct LabelRow {
    const char* name;
    // Matched against the control's "index" property; -1 stands for a control that has none.
    int index;
    QRect box;           // empty: sizes itself to its caption, from the box's corner
    const char* caption; // nullptr: the project's own credit line
    const char* family;
    double points;
    bool bold, italic;
    QRgb colour; // 0: system window text
};

// Colours carry a full alpha byte, so a real colour, black included, could never be mistaken for
// the 0 that means system text.
const LabelRow kLabels[] = {
    {"Label3", 2, {120, 220, 0, 0}, nullptr, "Liberation Sans", 7.8, true, false, 0},
    {"Label3", 1, {120, 200, 0, 0}, nullptr, "Liberation Sans", 7.8, true, false, 0},
    {"Label3", 0, {120, 180, 0, 0}, nullptr, "Liberation Sans", 7.8, true, false, 0},
    {"Label2",
     -1,
     {320, 120, 51, 31},
     "32-bit v1.0",
     "Liberation Sans",
     7.8,
     true,
     false,
     0xFF000080},
    {"Label1", 1, {112, 12, 261, 141}, "Merivane", "Liberation Serif", 36, true, true, 0xFF008080},
    {"Label1", 0, {110, 10, 261, 141}, "Merivane", "Liberation Serif", 36, true, true, 0xFF000080},
};

struct LineRow {
    const char* name;
    int index;
    QPoint from, to;
    QRgb colour;
    // Compared as it stands at every desktop scale, unlike the end points, which are scaled first.
    int width; // pixels
};

const LineRow kLines[] = {
    {"Line5", 1, {22, 161}, {402, 161}, 0xFFFFFFFF, 1},
    {"Line5", 0, {20, 160}, {400, 160}, 0xFF808080, 1},
    {"Line4", -1, {20, 80}, {90, 80}, 0xFF808080, 2},
    {"Line3", -1, {90, 20}, {90, 80}, 0xFF808080, 2},
    {"Line2", -1, {20, 20}, {20, 80}, 0xFFFFFFFF, 2},
    {"Line1", -1, {20, 20}, {90, 20}, 0xFFFFFFFF, 2},
};

// Finds a control by object name and "index" property, since the elements of a control array share
// one name. It never gives null: a missing control ends the whole run, so callers use the result
// unchecked.
template <typename T> T* member(QWidget* window, const char* name, int index) {
    for (T* candidate : window->findChildren<T*>(QString::fromUtf8(name))) {
        const QVariant i = candidate->property("index");
        // An invalid QVariant converts to 0, so without the isValid() tests a control with no
        // index would pass for element 0.
        if ((index < 0 && !i.isValid()) || (i.isValid() && i.toInt() == index)) {
            return candidate;
        }
    }
    qFatal("no %s(%d)", name, index);
}

// One data row per table row, named like the control: "Label3(2)".
template <typename Row, std::size_t N> void addRows(const Row (&table)[N]) {
    // Only the position in the table travels as test data; the test function fetches it under this
    // same name and type and looks the row up itself.
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < N; ++i) {
        QTest::newRow(qPrintable(QStringLiteral("%1(%2)").arg(table[i].name).arg(table[i].index)))
            << static_cast<int>(i);
    }
}

// Most checks build a Form2 directly and never show it. Those about opening and closing go through
// mainWindow() and then openAbout(), in that order, because the button pressed belongs to the main
// window.
class Form2Test : public QObject {
    Q_OBJECT

private:
    testsupport::MainWindowFixture m_fixture;
    // An alias of the fixture's own pointer, so it follows make() and reset(), and is null until
    // mainWindow() has run.
    std::unique_ptr<Form1>& m_main = m_fixture.form;
    std::unique_ptr<testsupport::ModalWatch> m_modals;

    // The main window, loaded and shown, as the About window's owner.
    Form1* mainWindow() {
        Form1* main = m_fixture.make("entry", 0.0f);
        main->Load();
        main->show();
        // A failure here is fatal because QVERIFY leaves by a plain return, which a function that
        // returns a pointer can't use.
        if (!QTest::qWaitForWindowActive(main)) {
            qFatal("main window not active");
        }
        return main;
    }

    // Presses About... and runs `whileOpen` on the About window, which must
    // close it; gives whether it opened and then closed by itself.
    bool openAbout(const std::function<void(QWidget*)>& whileOpen) {
        auto* about = m_main->findChild<QPushButton*>(QStringLiteral("cmdAbout"));
        bool seen = false;
        // Registered before the click, because the code that shows the window does not return
        // until it closes; the watch's timer is what gets `whileOpen` run in the meantime.
        m_modals->whenOpens([&](QWidget* modal) {
            // Without this flag the wait below would end at its first look, when no modal window
            // is open yet.
            seen = true;
            whileOpen(modal);
        });
        // Queued, so that the wait below is already running when the button is pressed.
        QTimer::singleShot(0, about, [about] { QTest::mouseClick(about, Qt::LeftButton); });
        // The click runs exec() inside this wait, which returns once the window
        // closes, or once the watch has closed it.
        const bool ended =
            QTest::qWaitFor([&] { return seen && QApplication::activeModalWidget() == nullptr; });
        // A window closed by the watch also ends the wait, so `ended` alone would count a stuck
        // window as closed by itself.
        return ended && !m_modals->forcedClose();
    }

private slots:
    // Comes before any window is built, so that the fonts of all of them are resolved with the
    // substitutions in place.
    void initTestCase() { platform::installFontSubstitutions(); }
    void init() { m_modals = std::make_unique<testsupport::ModalWatch>(); }
    void cleanup() {
        // The watch goes first: its destructor closes any modal window still open while the main
        // window that owns it is still alive. This runs after a failed test too.
        m_modals.reset();
        m_fixture.reset();
    }

    void windowMatchesTheDesign() {
        Form2 about;
        QCOMPARE(about.objectName(), QStringLiteral("Form2"));
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        // The design's position counts from the screen's corner, and a primary screen need not
        // start at 0,0.
        const QPoint screenCorner = QGuiApplication::primaryScreen()->geometry().topLeft();
        // At 96 dpi the scale is 0.8: the left edge 171 gives 137 and the right edge 596 gives
        // 477, so the window is 340 wide; likewise 136 and 382 make it 246 high.
        QCOMPARE(about.geometry(),
                 testsupport::atScreenScale(QRect(171, 170, 425, 308)).translated(screenCorner));
        // Equal limits mean that the window can't be resized.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QVERIFY(!(about.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(about.windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(about.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(about.palette().color(QPalette::Window), QColor(0xC0C0C0));
        QVERIFY(about.windowIcon().isNull());

        auto* cool = about.findChild<QPushButton*>(QStringLiteral("Command1"));
        QVERIFY(cool);
        QCOMPARE(cool->text(), QStringLiteral("Cool"));
        QVERIFY(cool->isDefault());
        QCOMPARE(cool->geometry(), testsupport::atScreenScale(QRect(280, 260, 101, 31)));
        QVERIFY(!cool->font().bold());

        auto* image = about.findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY(image);
        QCOMPARE(image->pos(), testsupport::atScreenScale(QPoint(39, 34)));
        QVERIFY(!image->pixmap().isNull());
    }

    void labelsMatchTheDesign_data() { addRows(kLabels); }
    void labelsMatchTheDesign() {
        QFETCH(int, row);
        const LabelRow& r = kLabels[row];
        Form2 about;
        auto* label = member<QLabel>(&about, r.name, r.index);
        // Edges are rounded, not sizes, so equal boxes may differ by a pixel. At 96 dpi Label1(1)
        // runs from 90 to 298, 208 wide, while Label1(0) runs from 88 to 297, 209 wide.
        const QRect box = testsupport::atScreenScale(r.box);
        QCOMPARE(label->pos(), box.topLeft());
        if (!r.box.isEmpty()) {
            QCOMPARE(label->geometry(), box);
            QVERIFY(label->wordWrap());
        } else {
            QCOMPARE(label->size(), label->sizeHint());
        }
        if (r.caption != nullptr) {
            QCOMPARE(label->text(), QString::fromUtf8(r.caption));
        } else {
            QVERIFY(!label->text().isEmpty());
        }
        // Asks for the face the system really picked, which may differ from the family the font
        // names; the message shows that face.
        QVERIFY2(testsupport::drawnInFaceOrTwin(label->font(), r.family),
                 qPrintable(QFontInfo(label->font()).family()));
        // QCOMPARE compares floating-point values with a tolerance, so 7.8 need not match to the
        // last bit.
        QCOMPARE(label->font().pointSizeF(), r.points);
        QCOMPARE(label->font().bold(), r.bold);
        QCOMPARE(label->font().italic(), r.italic);
        const QColor expected = r.colour ? QColor::fromRgb(r.colour)
                                         : QApplication::palette().color(QPalette::WindowText);
        QCOMPARE(label->palette().color(QPalette::WindowText), expected);
        // A filled background would hide what lies beneath, such as the teal copy under the navy
        // title.
        QVERIFY(!label->autoFillBackground());
    }

    // Screen readers read every label of a message as it opens, short ones
    // too: the About window is one, its texts in the order a sighted user
    // reads them, the title's shadow left out.
    void screenReadersReadItWholeAsItOpens() {
        Form2 about;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&about);
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::AlertMessage);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("About"));
        QStringList read;
        for (int i = 0; i < window->childCount(); ++i) {
            if (window->child(i)->role() == QAccessible::StaticText) {
                read << window->child(i)->text(QAccessible::Name);
            }
        }
        // Listed from top to bottom of the window, the reverse of kLabels. Comparing whole lists
        // catches a missing, extra or misplaced text alike.
        const QStringList shown = {member<QLabel>(&about, "Label1", 0)->text(),
                                   member<QLabel>(&about, "Label2", -1)->text(),
                                   member<QLabel>(&about, "Label3", 0)->text(),
                                   member<QLabel>(&about, "Label3", 1)->text(),
                                   member<QLabel>(&about, "Label3", 2)->text()};
        QCOMPARE(read, shown);
        // The same words as its description, for readers that read that.
        QCOMPARE(window->text(QAccessible::Description), shown.join(u'\n'));
    }

    void creditLinesReadAsDesigned() {
        Form2 about;
        QVERIFY(member<QLabel>(&about, "Label3", 1)->text().startsWith(QStringLiteral("e-mail: ")));
    }

    void versionWrapsToTwoLines() {
        Form2 about;
        auto* version = member<QLabel>(&about, "Label2", -1);
        const int lineHeight = version->fontMetrics().lineSpacing();
        // Measured with the font in use at the label's real width, so it holds only if the caption
        // is too wide for one line.
        QVERIFY(version->heightForWidth(version->width()) >= 2 * lineHeight);
    }

    void navyTitleLiesOverItsTealCopy() {
        Form2 about;
        auto* teal = member<QLabel>(&about, "Label1", 1);
        auto* navy = member<QLabel>(&about, "Label1", 0);
        const auto siblings = about.children();
        // Qt paints sibling widgets in the order of children(), so the later one lies on top.
        QVERIFY(siblings.indexOf(navy) > siblings.indexOf(teal));
        QCOMPARE(teal->pos() - navy->pos(), testsupport::atScreenScale(QPoint(2, 2)));
    }

    void linesMatchTheDesign_data() { addRows(kLines); }
    void linesMatchTheDesign() {
        QFETCH(int, row);
        const LineRow& r = kLines[row];
        Form2 about;
        auto* line = member<LineControl>(&about, r.name, r.index);
        // At 96 dpi the two halves of the rule, at 160 and 161, land on 128 and 129, so they stay
        // adjacent.
        QCOMPARE(line->line(),
                 QLine(testsupport::atScreenScale(r.from), testsupport::atScreenScale(r.to)));
        QCOMPARE(line->colour(), QColor::fromRgb(r.colour));
        QCOMPARE(line->lineWidth(), r.width);
        QCOMPARE(line->focusPolicy(), Qt::NoFocus);
    }

    void linesAreDrawnWhereTheySay() {
        Form2 about;
        // grab() renders the window without showing it.
        const QImage picture = about.grab().toImage();
        const auto at = [](int x, int y) { return testsupport::atScreenScale(QPoint(x, y)); };
        // The raised frame: white top edge, grey bottom edge; the etched rule:
        // grey with white one pixel below.
        QCOMPARE(picture.pixelColor(at(50, 20)), QColor(0xFFFFFF));
        QCOMPARE(picture.pixelColor(at(50, 80)), QColor(0x808080));
        // This height is clear of the labels: the title boxes end at 153 and the first credit line
        // starts at 180.
        QCOMPARE(picture.pixelColor(at(166, 160)), QColor(0x808080));
        QCOMPARE(picture.pixelColor(at(166, 161)), QColor(0xFFFFFF));
    }

    void aboutOpensModallyAndCoolCloses() {
        Form1* main = mainWindow();
        // Results are stored and checked after the window has closed; a QVERIFY inside the lambda
        // would return from the lambda alone and leave the window open.
        bool modal = false;
        bool mainBlocked = false;
        const bool closed = openAbout([&](QWidget* about) {
            modal = about->objectName() == QLatin1String("Form2") && about->isModal() &&
                    about->windowModality() != Qt::NonModal;
            // A click on OK, and Enter, go nowhere while the About window is
            // open. Sent through the window system, where modality applies.
            auto* ok = main->findChild<QPushButton*>(QStringLiteral("cmdOK"));
            QSignalSpy clicks(ok, &QPushButton::clicked);
            QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {},
                              ok->mapTo(main, ok->rect().center()));
            QTest::keyClick(main->windowHandle(), Qt::Key_Return);
            // The About window must still be visible too: an Enter that reached it instead would
            // have pressed its default button and closed it.
            mainBlocked = clicks.isEmpty() && about->isVisible() &&
                          QGuiApplication::modalWindow() == about->windowHandle();
            QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        });
        QVERIFY(modal);
        QVERIFY(mainBlocked);
        QVERIFY(closed);
        QVERIFY(main->isVisible());
    }

    void enterClosesButEscapeDoesNot() {
        mainWindow();
        bool stayedOpen = false;
        const bool closed = openAbout([&](QWidget* about) {
            // Escape goes first, and its effect is recorded before Return closes the window.
            QTest::keyClick(about, Qt::Key_Escape);
            stayedOpen = about->isVisible();
            QTest::keyClick(about, Qt::Key_Return);
        });
        QVERIFY(stayedOpen);
        QVERIFY(closed);
    }

    void closeBoxCloses() {
        mainWindow();
        QVERIFY(openAbout([](QWidget* about) { about->close(); }));
    }

    void reopensAtItsStoredPositionAfterAMove() {
        mainWindow();
        QPoint firstAt;
        QVERIFY(openAbout([&](QWidget* about) {
            firstAt = about->geometry().topLeft();
            // move() and pos() both include the window frame, so this shifts the window by exactly
            // the offset. The shift matters: an unmoved window would reopen in the same place even
            // if its last position were remembered.
            about->move(about->pos() + QPoint(57, 31));
            about->close();
        }));
        QPoint secondAt;
        QVERIFY(openAbout([&](QWidget* about) {
            secondAt = about->geometry().topLeft();
            about->close();
        }));
        QCOMPARE(firstAt, testsupport::atScreenScale(QPoint(171, 170)) +
                              QGuiApplication::primaryScreen()->geometry().topLeft());
        QCOMPARE(secondAt, firstAt);
        // findChildren() also finds hidden windows, so this shows that closed About windows are
        // destroyed, not kept under the main window.
        QVERIFY(m_main->findChildren<Form2*>().isEmpty());
    }
};

} // namespace

// Stands outside the anonymous namespace because it defines main(). The rounding policy it sets
// has to be in place before the QApplication is constructed.
MERIVANE_WINDOW_TEST_MAIN(Form2Test)
#include "form2_test.moc"
