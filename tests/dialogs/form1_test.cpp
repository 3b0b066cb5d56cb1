// SPDX-License-Identifier: MIT
#include "controltable.h"
#include "entrytextbox.h"
#include "form1.h"
#include "form2.h"
#include "helpers.h"
#include "placement.h"
#include "platform/gui/focusrings.h"
#include "platform/gui/fonts.h"
#include "platform/gui/twips.h"
#include "platform/gui/windowsystem.h"
#include "programicon.h"
#include "start.h"
#include "support/cases.h"
#include "support/fixeddraws.h"
#include "support/tempdir.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

using testsupport::kSep;

// The design's values, kept here on their own: reading the code's table
// would check nothing. Pixels at the design's scale of 120 dpi.
struct Row {
    const char* name;
    const char* className;
    QRect box; // from the interior of the control's container; empty: sizes itself
    const char* caption;
    const char* family; // the face the design's face becomes here
    double points;
    bool bold;
};

const Row kRows[] = {
    {"Picture2", "PictureBox", {30, 50, 561, 281}, nullptr, "Liberation Sans", 7.8, true},
    // Inside Picture2's 2-pixel border, and 10 pixels in from its left.
    {"Text1", "EntryTextBox", {12, 2, 547, 277}, nullptr, "Liberation Sans", 7.8, true},
    {"cmdAbout", "QPushButton", {490, 340, 101, 31}, "About...", "Liberation Sans", 7.8, false},
    {"cmdOK", "QPushButton", {370, 340, 101, 31}, "OK", "Liberation Sans", 7.8, false},
    {"Label2", "QLabel", {70, 10, 0, 0}, "Merivane:", "Liberation Sans", 13.8, true},
    // The icon keeps its own size: see headingSizesItselfAndIconKeepsItsOwnSize.
    {"Image1", "QLabel", {30, 10, 0, 0}, nullptr, nullptr, 0, false},
};

// The pixels that differ between two drawings of one control, and the
// weakest contrast between a pixel's two colours.
struct PixelChange {
    int changed = 0;
    double weakest = 21.0;
};
PixelChange changeBetween(const QImage& first, const QImage& second) {
    PixelChange change;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            if (first.pixel(x, y) != second.pixel(x, y)) {
                ++change.changed;
                change.weakest =
                    std::min(change.weakest,
                             contrastRatio(QColor(first.pixel(x, y)), QColor(second.pixel(x, y))));
            }
        }
    }
    return change;
}

class Form1Test : public QObject {
    Q_OBJECT

private:
    testsupport::MainWindowFixture m_fixture;
    std::unique_ptr<Form1>& m_form = m_fixture.form;
    std::unique_ptr<testsupport::ModalWatch> m_modals;

    // A Form1 over an entry file of `bytes`, loaded with the one draw `draw`.
    Form1* loaded(const std::string& bytes, float draw) {
        m_fixture.make(bytes, draw)->Load();
        return m_form.get();
    }
    void make(const std::string& bytes, float draw) { m_fixture.make(bytes, draw); }
    template <typename T> T* child(const char* name) {
        T* found = m_form->findChild<T*>(QString::fromUtf8(name));
        if (found == nullptr) {
            qFatal("no %s named %s", T::staticMetaObject.className(), name);
        }
        return found;
    }

private slots:
    void initTestCase() {
        platform::installFontSubstitutions();
        platform::useFocusRings();
    }
    void init() { m_modals = std::make_unique<testsupport::ModalWatch>(); }
    void cleanup() {
        m_modals.reset();
        m_fixture.reset();
    }

    void windowMatchesTheDesign() {
        loaded("entry", 0.0f);
        QCOMPARE(m_form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Merivane"));
        QCOMPARE(m_form->size(), testsupport::atScreenScale(QRect(0, 0, 623, 386)).size());
        QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
        const Qt::WindowFlags flags = m_form->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        QCOMPARE(m_form->palette().color(QPalette::Window), QColor(0xC0C0C0));
        QVERIFY(!m_form->windowIcon().isNull());
        QVERIFY(testsupport::drawnInFaceOrTwin(m_form->font(), "Liberation Sans"));
    }

    void controlsMatchTheDesign_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kRows)); ++i) {
            QTest::newRow(kRows[i].name) << i;
        }
    }
    void controlsMatchTheDesign() {
        QFETCH(int, row);
        const Row& r = kRows[row];
        loaded("entry", 0.0f);
        QWidget* widget = child<QWidget>(r.name);
        QCOMPARE(widget->metaObject()->className(), r.className);
        const QRect expected = testsupport::atScreenScale(r.box);
        QCOMPARE(widget->pos(), expected.topLeft());
        if (!r.box.isEmpty()) {
            QCOMPARE(widget->geometry(), expected);
        }
        if (r.caption != nullptr) {
            QCOMPARE(widget->property("text").toString(), QString::fromUtf8(r.caption));
        }
        if (r.family != nullptr) {
            QVERIFY2(testsupport::drawnInFaceOrTwin(widget->font(), r.family),
                     qPrintable(QFontInfo(widget->font()).family()));
            QCOMPARE(widget->font().pointSizeF(), r.points);
            QCOMPARE(widget->font().bold(), r.bold);
        }
    }

    void panelAndTextBoxAsDesigned() {
        loaded("entry", 0.0f);
        auto* panel = child<QFrame>("Picture2");
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        QCOMPARE(panel->frameWidth(), 2);
        QVERIFY(panel->autoFillBackground());
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(0x00FFFF));
        auto* text = child<QPlainTextEdit>("Text1");
        QCOMPARE(text->parentWidget(), panel);
        QCOMPARE(text->frameShape(), QFrame::NoFrame);
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(text->palette().color(QPalette::Base), QColor(0x00FFFF));
        QCOMPARE(text->palette().color(QPalette::Text),
                 QApplication::palette().color(QPalette::WindowText));
        QVERIFY(!text->accessibleName().isEmpty());
    }

    void headingSizesItselfAndIconKeepsItsOwnSize() {
        loaded("entry", 0.0f);
        auto* heading = child<QLabel>("Label2");
        QCOMPARE(heading->size(), heading->sizeHint());
        QVERIFY(!heading->autoFillBackground());
        auto* image = child<QLabel>("Image1");
        QCOMPARE(image->pixmap().size(), QSize(32, 32));
        QCOMPARE(image->size(), image->pixmap().deviceIndependentSize().toSize());
    }

    void buttonsAndTabOrder() {
        loaded("entry", 0.0f);
        auto* ok = child<QPushButton>("cmdOK");
        auto* about = child<QPushButton>("cmdAbout");
        auto* text = child<QPlainTextEdit>("Text1");
        QVERIFY(ok->isDefault());
        QVERIFY(!about->isDefault());
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QCOMPARE(QApplication::focusWidget(), ok);
        // The design's order; the heading between About... and the box
        // takes no focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), about);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QFrame>("Picture2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
        // Enter on the box's frame presses the default button.
        child<QFrame>("Picture2")->setFocus();
        bool pressed = false;
        connect(ok, &QPushButton::clicked, this, [&pressed] { pressed = true; });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(pressed);
    }

    void loadShowsTheDrawnEntryBelowAnEmptyLine_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<float>("draw");
        QTest::addColumn<QString>("shown");
        const QByteArray two = QByteArray("First") + kSep.c_str() + "Second";
        QTest::newRow("before the separator") << two << 0.0f << QStringLiteral("\nSecond");
        QTest::newRow("after the separator") << two << 0.9f << QStringLiteral("\nFirst\n \n");
        QTest::newRow("utf-8") << QByteArray("caf\xC3\xA9") << 0.5f
                               << QStringLiteral("\ncaf\u00E9");
        QTest::newRow("windows-1252")
            << QByteArray("caf\xE9") << 0.5f << QStringLiteral("\ncaf\u00E9");
        QTest::newRow("one stray byte in utf-8") << QByteArray("caf\xC3\xA9 \xE9t\xC3\xA9") << 0.5f
                                                 << QStringLiteral("\ncaf\u00E9 \u00E9t\u00E9");
        QTest::newRow("markup stays text")
            << QByteArray("<b>bold</b>") << 0.5f << QStringLiteral("\n<b>bold</b>");
    }
    void loadShowsTheDrawnEntryBelowAnEmptyLine() {
        QFETCH(QByteArray, file);
        QFETCH(float, draw);
        QFETCH(QString, shown);
        loaded(file.toStdString(), draw);
        auto* text = child<QPlainTextEdit>("Text1");
        QCOMPARE(text->toPlainText(), shown);
        QCOMPARE(text->textCursor().position(), 0);
        QVERIFY2(!text->document()->isModified(), "the entry is no edit");
        QCOMPARE(m_fixture.draws->seedings, 1);
        QCOMPARE(m_fixture.draws->taken(), std::size_t{1});
    }

    // Paragraphs with words too long for a line break where Qt's own wrapping
    // breaks them, at the box's width: each line as Qt lays out the same text
    // at the same width by itself (in time that grows with the square of a
    // word's length, so the words here are only a few thousand letters).
    void longWordsWrapWhereQtWrapsThem_data() {
        QTest::addColumn<QByteArray>("paragraph");
        const QByteArray w(3000, 'w');
        QTest::newRow("one long word") << w;
        QTest::newRow("long address among words")
            << "See https://example.org/" + w +
                   "/index.html for more, and then some more words "
                   "to fill a line or two after it.";
        QTest::newRow("words, long word, words, long word")
            << "A few words first " + w + " middle words " + QByteArray(500, 'i') + " end";
        QTest::newRow("just over the longest fitting word")
            << "lead " + QByteArray(EntryTextBox::kLongestFittingWord + 1, 'm') + " tail words";
        QTest::newRow("long word with marks") << QByteArray("e\xCC\x81").repeated(400) + " after";
        QTest::newRow("right to left") << "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D " +
                                              QByteArray("\xD7\x90").repeated(800) +
                                              " \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D";
        // After a long word, a word wider than a line but short enough to
        // look for its end: it starts a line of its own.
        const QByteArray z(120, 'z');
        QTest::newRow("long word, then a word for a line of its own") << w + " " + z + " end";
        // A long run of characters without width fits on a line after all.
        QTest::newRow("zero-width run")
            << "x" + QByteArray("\xE2\x80\x8D").repeated(300) + " " + z + " end";
    }
    void longWordsWrapWhereQtWrapsThem() {
        QFETCH(QByteArray, paragraph);
        loaded(paragraph.toStdString(), 0.5f);
        auto* text = child<QPlainTextEdit>("Text1");
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        text->grab(); // lays out and paints what is visible
        const QTextBlock block = text->document()->findBlockByNumber(1);
        QTextLayout* shown = block.layout();
        QVERIFY(shown->lineCount() > 1);

        const qreal margin = text->document()->documentMargin();
        QTextLayout own(block.text(), text->document()->defaultFont());
        QTextOption option = text->document()->defaultTextOption();
        QCOMPARE(option.wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        own.setTextOption(option);
        own.beginLayout();
        for (QTextLine line = own.createLine(); line.isValid(); line = own.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(text->viewport()->width() - 2 * margin);
        }
        own.endLayout();
        QCOMPARE(shown->lineCount(), own.lineCount());
        for (int i = 0; i < own.lineCount(); ++i) {
            QCOMPARE(shown->lineAt(i).textStart(), own.lineAt(i).textStart());
        }
        // And the box scrolls through all of them.
        QCOMPARE(text->document()->lineCount(), shown->lineCount() + 1);
    }

    // A word of 100,000 letters is laid out, in proportion to its length,
    // and fills every line but its last to the box's width.
    void hugeWordFillsItsLines() {
        const std::string word(100000, 'w');
        loaded(word + kSep + "x", 0.99999f);
        auto* text = child<QPlainTextEdit>("Text1");
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        text->grab();
        QTextLayout* layout = text->document()->findBlockByNumber(1).layout();
        QVERIFY(layout->lineCount() > 100);
        const int perLine = layout->lineAt(0).textLength();
        QVERIFY(perLine > 50);
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            QCOMPARE(layout->lineAt(i).textLength(), perLine);
        }
    }

    // The clipboard in each of its flavours, drag and drop and screen readers
    // get the entry as it is: its zero-width spaces kept, line breaks as LF.
    void copiesAndScreenReadersGetTheEntryExactly() {
        const QString zwsp(QChar(0x200B));
        const std::string word(1000, 'w');
        const std::string entry =
            "Mind\xE2\x80\x8Bthe gap " + word + "\r\nend" + std::string(1, '\0') + "after";
        loaded(entry, 0.0f);
        const QString expected = QStringLiteral("\nMind") + zwsp + QStringLiteral("the gap ") +
                                 QString::fromStdString(word) + QStringLiteral("\nend") + QChar(0) +
                                 QStringLiteral("after");
        auto* text = child<QPlainTextEdit>("Text1");
        QCOMPARE(text->toPlainText(), expected);
        text->selectAll();
        text->copy();
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied != nullptr);
        QCOMPARE(copied->text(), expected);
        // The rich flavours are what Qt makes of the entry itself.
        const QTextDocumentFragment asWritten = QTextDocumentFragment::fromPlainText(expected);
        QCOMPARE(copied->html(), asWritten.toHtml());
        QCOMPARE(copied->html().count(zwsp), 1);
        QCOMPARE(QString::fromUtf8(copied->data(QStringLiteral("text/markdown"))),
                 asWritten.toMarkdown());

        // Part of it, from the middle of the long word on: offsets are the entry's.
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(static_cast<int>(text->toPlainText().indexOf(QStringLiteral("end"))) -
                           3);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
        text->copy();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("ww\nend") + QChar(0) + QStringLiteral("after"));

        // Screen readers: the same text, the NUL read as the symbol for null.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(text);
        QVERIFY(box && box->textInterface());
        QAccessibleTextInterface* read = box->textInterface();
        QCOMPARE(read->characterCount(), static_cast<int>(expected.size()));
        QString spoken = expected;
        spoken.replace(QChar(0), QChar(0x2400));
        QCOMPARE(read->text(0, read->characterCount()), spoken);
        int start = 0;
        int end = 0;
        QCOMPARE(read->textAtOffset(2, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("Mind"));
        QCOMPARE(
            read->textAtOffset(read->characterCount() - 1, QAccessible::LineBoundary, &start, &end),
            QStringLiteral("end\u2400after"));
        read->setSelection(0, 1, 5);
        QCOMPARE(text->textCursor().selectedText(), QStringLiteral("Mind"));
        QCOMPARE(read->selectionCount(), 1);
        QVERIFY(box->state().readOnly);
    }

    // A screen reader's lines are the lines on screen: they follow one
    // another without gap or overlap, every character of one stands on the
    // same row, each starts a row lower than the one before, and a wrapped
    // paragraph is several of them. So too right to left, after the font
    // grows, and up to the note on a capped entry.
    void screenReadersReadLinesAsShown_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("points");
        QByteArray words;
        for (int i = 0; i < 60; ++i) {
            words += "wrapped words ";
        }
        QByteArray hebrew;
        for (int i = 0; i < 40; ++i) {
            hebrew += "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D ";
        }
        QTest::newRow("paragraph") << words + "\r\nshort line" << 0;
        QTest::newRow("right to left") << hebrew + "\r\n" + words << 0;
        QTest::newRow("larger font") << words << 14;
        QTest::newRow("capped") << QByteArray(150'000, 'a').replace(0, 10, "a b c d e ") << 0;
    }
    void screenReadersReadLinesAsShown() {
        QFETCH(QByteArray, entry);
        QFETCH(int, points);
        loaded(entry.toStdString(), 0.0f);
        auto* text = child<EntryTextBox>("Text1");
        if (points > 0) {
            QFont larger = text->font();
            larger.setPointSize(points);
            text->setFont(larger);
        }
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QAccessibleTextInterface* read =
            QAccessible::queryAccessibleInterface(text)->textInterface();
        const int count = read->characterCount();
        // Of a capped entry, the last lines, the note among them, scrolled to
        // as a reader would (rows are known for the lines in view).
        int offset = 0;
        if (count > 20'000) {
            text->moveCursor(QTextCursor::End);
            text->ensureCursorVisible();
            offset = count - 1'000;
        }
        int start = 0;
        int end = 0;
        read->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        offset = start;
        int lines = 0;
        int previousTop = -1;
        int longest = 0;
        while (offset < count) {
            const QString line =
                read->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            QCOMPARE(start, offset);
            QVERIFY2(end > start, qPrintable(QStringLiteral("empty line at %1").arg(start)));
            QCOMPARE(line, read->text(start, end));
            const int top = read->characterRect(start).top();
            QVERIFY2(top > previousTop,
                     qPrintable(QStringLiteral("line at %1 on row %2, after a line on row %3")
                                    .arg(start)
                                    .arg(top)
                                    .arg(previousTop)));
            const int last = std::max(start, line.endsWith(u'\n') ? end - 2 : end - 1);
            QVERIFY2(read->characterRect(last).top() == top,
                     qPrintable(QStringLiteral("line %1-%2 %3: last on row %4, first on %5")
                                    .arg(start)
                                    .arg(end)
                                    .arg(line.left(80))
                                    .arg(read->characterRect(last).top())
                                    .arg(top)));
            // The next line is the one after this, and this the one before it.
            if (end < count) {
                int nextStart = 0;
                int nextEnd = 0;
                read->textAfterOffset(start, QAccessible::LineBoundary, &nextStart, &nextEnd);
                QCOMPARE(nextStart, end);
                int backStart = 0;
                int backEnd = 0;
                read->textBeforeOffset(nextStart, QAccessible::LineBoundary, &backStart, &backEnd);
                QCOMPARE(backStart, start);
            }
            previousTop = top;
            longest = std::max(longest, end - start);
            offset = end;
            ++lines;
        }
        QCOMPARE(offset, count);
        QVERIFY2(lines > 3, qPrintable(QStringLiteral("%1 lines").arg(lines)));
        QVERIFY2(longest < 200, qPrintable(QStringLiteral("a line of %1").arg(longest)));
        // Paragraphs stay paragraphs.
        if (count < 20'000) {
            read->textAtOffset(count / 2, QAccessible::ParagraphBoundary, &start, &end);
            QVERIFY2(end - start > longest, qPrintable(read->text(start, end)));
        }
    }

    // Each paragraph starts at its own leading edge, as in editors: Hebrew at
    // the right, with a tab indenting from the right, Latin at the left, in
    // one entry. Read from the pixels drawn.
    void paragraphsStartAtTheEdgeOfTheirOwnDirection() {
        loaded("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D\r\n"
               "\t\xD7\x9E\xD7\x99\xD7\xA9\xD7\x94\xD7\x95\r\n"
               "Hello world\r\n"
               "\tsomeone",
               0.5f);
        auto* text = child<EntryTextBox>("Text1");
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        const QImage shot = text->viewport()->grab().toImage();
        const int width = text->viewport()->width();
        const double tab = text->tabStopDistance();
        // The columns holding ink in the first line of block `number`, as
        // [leftmost, rightmost], in device-independent pixels.
        const auto inked = [&](int number) {
            QTextCursor at(text->document()->findBlockByNumber(number));
            const QRect band = text->cursorRect(at);
            const double ratio = shot.devicePixelRatio();
            int left = -1;
            int right = -1;
            for (int y = static_cast<int>(band.top() * ratio);
                 y < static_cast<int>(band.bottom() * ratio); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    if (qGray(shot.pixel(x, y)) < 128) {
                        const int column = static_cast<int>(x / ratio);
                        left = left < 0 ? column : std::min(left, column);
                        right = std::max(right, column);
                    }
                }
            }
            return std::pair{left, right};
        };
        const auto [hebrewLeft, hebrewRight] = inked(1);
        QVERIFY2(hebrewLeft > width / 2 && hebrewRight > width - 12,
                 qPrintable(QStringLiteral("Hebrew inked %1-%2 of %3")
                                .arg(hebrewLeft)
                                .arg(hebrewRight)
                                .arg(width)));
        const auto [indentedLeft, indentedRight] = inked(2);
        QVERIFY2(indentedLeft > width / 2 && indentedRight < width - tab &&
                     indentedRight > width - 2 * tab,
                 qPrintable(QStringLiteral("indented Hebrew inked %1-%2 of %3, tab %4")
                                .arg(indentedLeft)
                                .arg(indentedRight)
                                .arg(width)
                                .arg(tab)));
        const auto [latinLeft, latinRight] = inked(3);
        QVERIFY2(latinLeft < 12 && latinRight < width / 2,
                 qPrintable(QStringLiteral("Latin inked %1-%2").arg(latinLeft).arg(latinRight)));
        const auto [indentedLatinLeft, indentedLatinRight] = inked(4);
        QVERIFY2(indentedLatinLeft > tab && indentedLatinLeft < 2 * tab,
                 qPrintable(QStringLiteral("indented Latin inked %1-%2, tab %3")
                                .arg(indentedLatinLeft)
                                .arg(indentedLatinRight)
                                .arg(tab)));
    }

    // Controls, as in a binary file, draw as font merging would draw them.
    // Paragraphs of many controls that no face has, among text of the box's
    // face, across the breaks the layout adds, are set in that face alone;
    // merging keeps a paragraph with a character of a fallback face (whose
    // taller lines it gives the whole paragraph), with a control some face
    // has (Wine's faces have a few), or with few controls.
    void controlsDrawAsTheyWouldWithFontMerging() {
        std::string mixed;
        for (int c = 1; c < 0x20; ++c) {
            if (c != '\t' && c != '\n' && c != '\r') {
                mixed += std::string(3, static_cast<char>(c));
            }
        }
        mixed += "\x7F\x7F\x7F";
        loaded("Head\r\n" + mixed + "\r\ntab\tx" + std::string(100, '\0') + "y\r\n" +
                   std::string(300, '\0') + "\r\n\xE2\x98\x83" + std::string(200, '\0') + "\r\nx" +
                   std::string(5, '\0') + "y\r\nend",
               0.0f);
        auto* text = child<EntryTextBox>("Text1");
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        const auto inOwnFace = [text](int block, int offset) {
            QTextCursor at(text->document()->findBlockByNumber(block));
            at.setPosition(at.position() + offset);
            return static_cast<bool>(at.charFormat().fontStyleStrategy() & QFont::NoFontMerging);
        };
        const QFontMetrics merged(text->document()->defaultFont());
        const bool noFaceHasNul = !merged.inFont(QChar(0));
        bool noFaceHasAnyOfMixed = true;
        for (const char c : mixed) {
            noFaceHasAnyOfMixed = noFaceHasAnyOfMixed && !merged.inFont(QLatin1Char(c));
        }
        QCOMPARE(inOwnFace(2, 10), noFaceHasAnyOfMixed);
        QCOMPARE(inOwnFace(3, 50), noFaceHasNul);
        QCOMPARE(inOwnFace(4, 250), noFaceHasNul);
        QVERIFY(!inOwnFace(5, 100));
        QVERIFY(!inOwnFace(6, 2));
        const QImage shown = text->viewport()->grab().toImage();

        QTextCursor all(text->document());
        all.select(QTextCursor::Document);
        all.setCharFormat(QTextCharFormat()); // the box's own font, merging
        QVERIFY(!inOwnFace(4, 250));
        const QImage asMerged = text->viewport()->grab().toImage();
        QVERIFY2(shown == asMerged, "the controls are drawn as font merging draws them");
    }

    void hugeEntryIsShownInPartAndSaysSo() {
        const std::string entry(1'500'000, 'a');
        loaded(entry, 0.0f);
        const QString shown = child<EntryTextBox>("Text1")->entry();
        QVERIFY(shown.startsWith(QStringLiteral("\naaaa")));
        QVERIFY2(shown.endsWith(QStringLiteral(
                     "[This entry is 1,500,000 bytes long; only the first 100,000 are shown.]")),
                 qPrintable(shown.right(120)));
        QCOMPARE(shown.indexOf(u'[') - 3, 100'000);
    }

    void initialTextIsReplacedBeforeShowing() {
        // An entry that reads as the box's caption: the box then holds the
        // entry once, below its empty line, whether the caption was left,
        // appended to or replaced.
        make("Text1", 0.0f);
        QCOMPARE(child<QPlainTextEdit>("Text1")->toPlainText(), QStringLiteral("Text1"));
        m_form->Load();
        QCOMPARE(child<QPlainTextEdit>("Text1")->toPlainText(), QStringLiteral("\nText1"));
    }

    void loadCentresTheWindow() {
        make("entry", 0.0f);
        m_form->move(-500, 3000);
        m_form->Load();
        const QRect screen = m_form->screen()->geometry();
        // The frame as the window system has it (on Windows, Qt's own figure
        // for a fixed dialog frame is some pixels off).
        const QRect frame =
            m_form->geometry().marginsAdded(platform::frameMarginsOf(m_form->windowHandle()));
        QVERIFY(qAbs(frame.left() - (screen.width() - frame.width()) / 2) <= 1);
        QVERIFY(qAbs(frame.top() - (screen.height() - frame.height()) / 2) <= 1);
    }

    void centringKeepsNegativeEdges_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("design scale")
            << QRect(0, 0, 1024, 768) << QSize(623, 386) << 120.0 << QPoint(201, 191);
        QTest::newRow("odd difference rounds once")
            << QRect(0, 0, 1025, 769) << QSize(623, 386) << 120.0 << QPoint(201, 192);
        QTest::newRow("screen smaller than window")
            << QRect(0, 0, 400, 300) << QSize(623, 386) << 120.0 << QPoint(-112, -43);
        QTest::newRow("second screen")
            << QRect(1920, 0, 1024, 768) << QSize(498, 309) << 96.0 << QPoint(1920 + 263, 230);
    }
    void centringKeepsNegativeEdges() {
        QFETCH(QRect, screen);
        QFETCH(QSize, outer);
        QFETCH(double, dpi);
        QFETCH(QPoint, topLeft);
        QCOMPARE(centredTopLeft(screen, outer, platform::Twips(dpi, dpi)), topLeft);
    }

    void enterPressesOkEvenInTheTextBox() {
        loaded("entry", 0.0f);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        auto* text = child<QPlainTextEdit>("Text1");
        text->setFocus();
        QSignalSpy clicks(child<QPushButton>("cmdOK"), &QPushButton::clicked);
        const int status =
            testsupport::runEventLoop([text] { QTest::keyClick(text, Qt::Key_Return); });
        QCOMPARE(status, 0);
        QCOMPARE(clicks.size(), 1);
    }

    void okEndsTheProgram() {
        loaded("entry", 0.0f);
        m_form->show();
        auto* ok = child<QPushButton>("cmdOK");
        QSignalSpy clicks(ok, &QPushButton::clicked);
        QCOMPARE(testsupport::runEventLoop([ok] { QTest::mouseClick(ok, Qt::LeftButton); }), 0);
        QCOMPARE(clicks.size(), 1);
    }

    void closingThroughTheFrameEndsTheProgram() {
        loaded("entry", 0.0f);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        Form1* form = m_form.get();
        QCOMPARE(testsupport::runEventLoop([form] { form->close(); }), 0);
        QVERIFY(!form->isVisible());
    }

    void escapeAndTypingChangeNothing() {
        loaded("First" + kSep + "Second", 0.0f);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        auto* text = child<QPlainTextEdit>("Text1");
        const QString before = text->toPlainText();
        QTest::keyClick(m_form.get(), Qt::Key_Escape);
        QVERIFY(m_form->isVisible());
        text->setFocus();
        QTest::keyClicks(text, "typed");
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text->toPlainText(), before);
        // Selecting and copying still work.
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(text->textCursor().selectedText().size(), before.size());
    }

    void enterOrSpaceOnAboutPressesAbout() {
        loaded("entry", 0.0f);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        auto* about = child<QPushButton>("cmdAbout");
        about->setFocus();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            QString opened;
            m_modals->whenOpens([&opened](QWidget* modal) {
                opened = modal->objectName();
                modal->close();
            });
            QTest::keyClick(about, key);
            QCOMPARE(opened, QStringLiteral("Form2"));
            QVERIFY(m_form->isVisible());
        }
    }

    void screenReadersGetNamesAndRoles() {
        loaded("First" + kSep + "Second", 0.0f);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        struct Expected {
            const char* name;
            QAccessible::Role role;
            QString accessibleName;
        };
        const Expected expected[] = {
            {"cmdOK", QAccessible::Button, QStringLiteral("OK")},
            {"cmdAbout", QAccessible::Button, QStringLiteral("About...")},
            {"Label2", QAccessible::StaticText, QStringLiteral("Merivane:")},
            {"Image1", QAccessible::Graphic, QStringLiteral("Merivane icon")},
            {"Text1", QAccessible::EditableText, QStringLiteral("Entry")},
            // A panel that holds the entry, whatever role Qt's version gives
            // a frame.
            {"Picture2", QAccessible::Pane, QStringLiteral("Entry")},
        };
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_form.get());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Dialog);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Merivane"));
        // What a screen reader says of the dialog as it opens: the heading
        // and the entry shown.
        QCOMPARE(window->text(QAccessible::Description),
                 QStringLiteral("Merivane:\n") + child<EntryTextBox>("Text1")->toPlainText());
        for (const Expected& e : expected) {
            QAccessibleInterface* control =
                QAccessible::queryAccessibleInterface(child<QWidget>(e.name));
            QVERIFY2(control, e.name);
            QCOMPARE(control->role(), e.role);
            QCOMPARE(control->text(QAccessible::Name), e.accessibleName);
        }
        // The entry is read out through the text interface, and read-only.
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(child<QWidget>("Text1"));
        QVERIFY(text->textInterface());
        QCOMPARE(text->textInterface()->text(0, text->textInterface()->characterCount()),
                 QStringLiteral("\nSecond"));
        QVERIFY(text->state().readOnly);
    }

    // The keyboard focus shows apart from the default button's outline, on
    // the buttons and in the entry's box, at 3:1 or more against what lies
    // under it, in a light theme and a dark one. Read from the pixels: each
    // control drawn with the focus and without it.
    void focusShowsApartFromTheDefault_data() {
        QTest::addColumn<QColor>("button");
        QTest::addColumn<QColor>("buttonText");
        QTest::newRow("light theme") << QColor(0xEF, 0xEF, 0xEF) << QColor(Qt::black);
        QTest::newRow("dark theme") << QColor(0x35, 0x35, 0x35) << QColor(0xF0, 0xF0, 0xF0);
    }
    void focusShowsApartFromTheDefault() {
        QFETCH(QColor, button);
        QFETCH(QColor, buttonText);
        if (button.lightness() < 128 &&
            QApplication::style()->name().startsWith(QLatin1String("windows"))) {
            // Qt 6.4's Windows style draws its buttons from the system's
            // theme, which has no dark form: a dark palette is not what
            // Windows users get.
            QSKIP("the Windows style draws its buttons in the system's light theme");
        }
        const QPalette desktop = QApplication::palette();
        QPalette theme = desktop;
        theme.setColor(QPalette::Button, button);
        theme.setColor(QPalette::ButtonText, buttonText);
        QApplication::setPalette(theme);
        loaded("entry", 0.0f);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        auto* ok = child<QPushButton>("cmdOK");
        auto* text = child<EntryTextBox>("Text1");
        // The pixels that the focus changes, each with the colour under it.
        const auto ringOf = [](QWidget* control, QWidget* drawn, QWidget* elsewhere) {
            control->setFocus();
            QTest::qWait(0);
            const QImage focused = drawn->grab().toImage();
            elsewhere->setFocus();
            QTest::qWait(0);
            return changeBetween(focused, drawn->grab().toImage());
        };
        const auto [okChanged, okWeakest] = ringOf(ok, ok, text);
        QVERIFY(ok->isDefault());
        // A ring around the caption, not a pixel or two.
        QVERIFY2(okChanged > (ok->width() + ok->height()) / 2,
                 qPrintable(QString::number(okChanged)));
        QVERIFY2(okWeakest >= 3.0, qPrintable(QString::number(okWeakest)));
        const auto [textChanged, textWeakest] = ringOf(text, text->viewport(), ok);
        QVERIFY2(textChanged > (text->width() + text->height()) / 2,
                 qPrintable(QString::number(textChanged)));
        QVERIFY2(textWeakest >= 3.0, qPrintable(QString::number(textWeakest)));
        // The box's frame: a ring just outside it, on the window's grey (what
        // it holds covers all of it but a strip).
        auto* picture = child<QFrame>("Picture2");
        const QRect around = picture->geometry().adjusted(-3, -3, 3, 3);
        picture->setFocus();
        QTest::qWait(0);
        const QImage pictureFocused = m_form->grab(around).toImage();
        ok->setFocus();
        QTest::qWait(0);
        const auto [pictureChanged, pictureWeakest] =
            changeBetween(pictureFocused, m_form->grab(around).toImage());
        QVERIFY2(pictureChanged > (picture->width() + picture->height()) / 2,
                 qPrintable(QString::number(pictureChanged)));
        QVERIFY2(pictureWeakest >= 3.0, qPrintable(QString::number(pictureWeakest)));
        QApplication::setPalette(desktop);
    }

    // Under a dark theme the desktop's text is light: on the design's fixed
    // cyan and grey it would not read, so it is drawn black there; the
    // design's own colours stay, and text that reads is left as the desktop has it.
    void textReadsOnTheFixedBackgroundsInAnyTheme_data() {
        QTest::addColumn<QColor>("desktopText");
        QTest::addColumn<QColor>("drawn");
        QTest::newRow("dark theme") << QColor(0xF0, 0xF0, 0xF0) << QColor(Qt::black);
        QTest::newRow("light theme") << QColor(0x20, 0x20, 0x20) << QColor(0x20, 0x20, 0x20);
    }
    void textReadsOnTheFixedBackgroundsInAnyTheme() {
        QFETCH(QColor, desktopText);
        QFETCH(QColor, drawn);
        const QPalette desktop = QApplication::palette();
        QPalette theme = desktop;
        theme.setColor(QPalette::WindowText, desktopText);
        theme.setColor(QPalette::Text, desktopText);
        theme.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        theme.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        QApplication::setPalette(theme);
        loaded("entry", 0.0f);
        Form2 about(m_form.get());
        QApplication::setPalette(desktop);

        QCOMPARE(child<QWidget>("Text1")->palette().color(QPalette::Text), drawn);
        QCOMPARE(child<QWidget>("Label2")->palette().color(QPalette::WindowText), drawn);
        const auto aboutLabel = [&](const char* name, int index) {
            for (auto* label : about.findChildren<QLabel*>(QString::fromUtf8(name))) {
                if (label->property("index").toInt() == index) {
                    return label->palette().color(QPalette::WindowText);
                }
            }
            return QColor();
        };
        QCOMPARE(aboutLabel("Label3", 0), drawn);
        QCOMPARE(aboutLabel("Label3", 2), drawn);
        QCOMPARE(aboutLabel("Label2", 0), QColor(0x00, 0x00, 0x80));
        QCOMPARE(aboutLabel("Label1", 1), QColor(0x00, 0x80, 0x80));
        QCOMPARE(readableOn(QColor(Qt::white), QColor(0x00, 0x00, 0x80)), QColor(Qt::white));
        QVERIFY(std::abs(contrastRatio(Qt::black, Qt::white) - 21.0) < 1e-9);
        QVERIFY(std::abs(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) - 4.48) < 0.01);
    }

    void failureIsReportedAndTheWindowNeverShown_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << false << QStringLiteral("does not exist");
        QTest::newRow("empty") << true << QStringLiteral("is empty");
    }
    void failureIsReportedAndTheWindowNeverShown() {
        QFETCH(bool, exists);
        QFETCH(QString, reason);
        testsupport::TempDir dir;
        if (exists) {
            dir.write("tavrel.txt", "");
        }
        testsupport::FixedDraws draws({0.5f});
        QString title;
        QString message;
        QImage windowIcon;
        QString copied;
        QString selected;
        QString partSelected;
        QString partCopied;
        bool wordsRingShown = false;
        bool mainWindowShown = false;
        m_modals->whenOpens([&](QWidget* modal) {
            title = modal->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                message = box->text();
                QCOMPARE(box->icon(), QMessageBox::Critical);
                // A folder may be named "<u>Zitate": the words are never markup.
                QCOMPARE(box->textFormat(), Qt::PlainText);
                // The desktop's face, as message boxes have it, not the
                // design's windows'.
                const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
                QCOMPARE(box->font().family(), system.family());
                QCOMPARE(box->font().pointSizeF(), system.pointSizeF());
                QCOMPARE(box->font().weight(), system.weight());
                windowIcon = box->windowIcon().pixmap(32, 32).toImage().convertToFormat(
                    QImage::Format_ARGB32);
                // Its words can be copied, whole from the button that has the
                // focus, or in part once selected, exactly as they stand.
                box->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(box));
                QApplication::clipboard()->clear();
                QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_C, Qt::ControlModifier);
                copied = QApplication::clipboard()->text();
                // The label that holds the words, found by what it shows.
                QLabel* words = nullptr;
                for (QLabel* label : box->findChildren<QLabel*>()) {
                    if (label->text() == box->text()) {
                        words = label;
                    }
                }
                QVERIFY(words != nullptr);
                QCOMPARE(box->focusWidget(), box->button(QMessageBox::Ok));
                QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
                if (words != nullptr && box->focusWidget() == words) {
                    // A ring shows where the focus is, not the caret alone.
                    const QImage focused = words->grab().toImage();
                    box->button(QMessageBox::Ok)->setFocus();
                    wordsRingShown = changeBetween(focused, words->grab().toImage()).changed >
                                     (words->width() + words->height()) / 2;
                    words->setFocus();
                    QTest::keyClick(words, Qt::Key_End, Qt::ShiftModifier);
                    QTest::keyClick(words, Qt::Key_C, Qt::ControlModifier);
                    selected = QApplication::clipboard()->text();
                    // A part selected with the mouse is what Ctrl+C copies;
                    // all the words only where nothing is selected.
                    box->button(QMessageBox::Ok)->setFocus();
                    const QPoint from(words->contentsRect().left() + 2,
                                      words->contentsRect().top() + 4);
                    QTest::mousePress(words, Qt::LeftButton, {}, from);
                    QMouseEvent drag(QEvent::MouseMove, QPointF(from + QPoint(40, 0)),
                                     words->mapToGlobal(QPointF(from + QPoint(40, 0))),
                                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(words, &drag);
                    QTest::mouseRelease(words, Qt::LeftButton, {}, from + QPoint(40, 0));
                    partSelected = words->selectedText();
                    QApplication::clipboard()->clear();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
                    partCopied = QApplication::clipboard()->text();
                }
            }
            for (QWidget* w : QApplication::topLevelWidgets()) {
                mainWindowShown |= w->objectName() == QLatin1String("Form1") && w->isVisible();
            }
            modal->close();
        });
        const int status = startProgram({[where = dir.path()] { return where; }, &draws});
        QCOMPARE(status, 1);
        QCOMPARE(title, QStringLiteral("Merivane"));
        QVERIFY2(message.contains(QString::fromStdString((dir.path() / "tavrel.txt").string())),
                 qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY(!mainWindowShown);
        QCOMPARE(copied, message);
        QVERIFY(wordsRingShown);
        QVERIFY2(!selected.isEmpty() && message.startsWith(selected), qPrintable(selected));
        QVERIFY2(!partSelected.isEmpty() && partSelected.size() < message.size(),
                 qPrintable(partSelected));
        QCOMPARE(partCopied, partSelected);
        QCOMPARE(windowIcon, programIconImage().convertToFormat(QImage::Format_ARGB32));
    }

    // Whatever else goes wrong before the window shows is reported too, in
    // words for the user, and never ends the program through an abort.
    void unexpectedErrorsAreReportedToo_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("words");
        QTest::newRow("out of memory") << 0 << QStringLiteral("not enough memory");
        QTest::newRow("any other error") << 1 << QStringLiteral("did not expect (disk on fire)");
    }
    void unexpectedErrorsAreReportedToo() {
        QFETCH(int, kind);
        QFETCH(QString, words);
        testsupport::FixedDraws draws({0.5f});
        QString message;
        m_modals->whenOpens([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                message = box->text();
            }
            modal->close();
        });
        const auto failing = [kind]() -> std::filesystem::path {
            if (kind == 0) {
                throw std::bad_alloc();
            }
            throw std::runtime_error("disk on fire");
        };
        QCOMPARE(startProgram({failing, &draws}), 1);
        QVERIFY2(message.contains(words), qPrintable(message));
    }
};

} // namespace

MERIVANE_WINDOW_TEST_MAIN(Form1Test)
#include "form1_test.moc"
