// SPDX-License-Identifier: MIT
#include "entrytextaccessible.h"

#include "entrytextbox.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

namespace {

// Presents the read-only entry box to screen readers as text they can read, select and move
// through. installEntryTextAccessible registers entryTextFactory, which makes an object of this
// class for a box when Qt asks for its interface. The object keeps no state of its own and reads
// the entry, caret and font from the box at each call. Navigation goes through boundsAt, which
// finds the unit around an offset and asks lineAt for lines as wrapped on screen. Entry offsets
// and document positions are used as the same numbers throughout.
class EntryTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit EntryTextAccessible(EntryTextBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            // The cast moves the pointer to the second base class. Plain `this` turned into void*
            // would point at the QAccessibleWidget part, and the caller would use the wrong
            // virtual table.
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The constructor gives the role of editable text, so the state has to say that the user
        // cannot type here.
        s.readOnly = true;
        s.editable = false;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return spoken(box()->entry());
        }
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = box()->textCursor();
        // The box has a single selection, at index 0. Any other index, or no selection, leaves
        // both offsets 0.
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return box()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        // With a single selection in the box, adding one replaces what was selected.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            QTextCursor cursor = box()->textCursor();
            // The caret stays where it is; only the anchor moves to it. textCursor() returns a
            // copy, so nothing changes in the box until setTextCursor.
            cursor.clearSelection();
            box()->setTextCursor(cursor);
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) {
            return;
        }
        QTextCursor cursor = box()->textCursor();
        // The first call puts caret and anchor at the start, the second moves the caret alone.
        // Both are clamped because QTextCursor refuses a position outside the document: in an
        // entry of 5 characters, 3 to 99 selects 3 to 5.
        cursor.setPosition(clamped(startOffset));
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return box()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(clamped(position));
        box()->setTextCursor(cursor);
    }
    QString text(int startOffset, int endOffset) const override {
        const QString& entry = box()->entry();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(entry.size()));
        // The lower bound is the start already clamped, so it cannot exceed the size, as
        // std::clamp requires, and a reversed range such as 4 to 2 gives an empty string.
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(entry.size()));
        return spoken(entry.mid(startOffset, endOffset - startOffset));
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        int start = 0;
        int end = 0;
        boundsAt(offset, boundaryType, &start, &end);
        // The unit around `offset` begins the entry, so none comes before it; offsets of -1 say
        // so.
        if (start <= 0) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // The character just before this unit lies in the previous one. By paragraphs in "ab\ncd",
        // offset 4 is in the unit from 3 to 5, so offset 2 is looked up and gives "ab\n", 0 to 3.
        return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        int start = 0;
        int end = 0;
        boundsAt(offset, boundaryType, &start, &end);
        if (end >= characterCount()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // `end` is exclusive, so it is already the first offset of the next unit.
        return textAtOffset(end, boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        boundsAt(offset, boundaryType, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }
    int characterCount() const override { return static_cast<int>(box()->entry().size()); }
    QRect characterRect(int offset) const override {
        QTextCursor cursor(box()->document());
        cursor.setPosition(clamped(offset));
        // cursorRect answers in the viewport's coordinates, while accessibility clients expect the
        // screen's, hence the mapping below; offsetAtPoint maps the other way.
        const QRect local = box()->cursorRect(cursor);
        return QRect(box()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = box()->viewport()->mapFromGlobal(point);
        return box()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        // ensureCursorVisible scrolls to the caret, which setSelection leaves at `endIndex`. The
        // user's selection is replaced on the way.
        setSelection(0, startIndex, endIndex);
        box()->ensureCursorVisible();
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // One run of plain text: the box's own face and colours hold all the
        // way. Written as Qt's own text boxes write them, "name:value;",
        // which Qt's AT-SPI bridge turns into a screen reader's attributes.
        *startOffset = 0;
        *endOffset = characterCount();
        Q_UNUSED(offset);
        const QFont font = box()->font();
        QString family = font.family();
        // The backslash must come first: later rounds insert backslashes of their own, which it
        // would double. "A:B" becomes "A\:B".
        for (const QChar special : {u'\\', u':', u',', u'=', u';', u'"'}) {
            family.replace(special, QStringLiteral("\\") + special);
        }
        const auto rgb = [](const QColor& colour) {
            return QStringLiteral("rgb(%1,%2,%3)")
                .arg(colour.red())
                .arg(colour.green())
                .arg(colour.blue());
        };
        const QPalette& palette = box()->palette();
        const char* style = font.style() == QFont::StyleItalic    ? "italic"
                            : font.style() == QFont::StyleOblique ? "oblique"
                                                                  : "normal";
        return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;"
                              "color:%5;background-color:%6;")
            .arg(family)
            .arg(font.pointSize())
            .arg(QLatin1String(font.bold() ? "bold" : "normal"))
            .arg(QLatin1String(style))
            .arg(rgb(palette.color(QPalette::Text)))
            .arg(rgb(palette.color(QPalette::Base)));
    }

private:
    EntryTextBox* box() const { return static_cast<EntryTextBox*>(widget()); }
    // An offset a screen reader asks for, within the text.
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    static QString spoken(QString text) { return entryAsSpoken(std::move(text)); }

    // The line on screen that holds `offset`, as the box has wrapped it, the
    // last line of a paragraph with its line break; false where the box has
    // no layout for it.
    bool lineAt(int offset, int* start, int* end) const {
        const QTextDocument* document = box()->document();
        // For "ab\ncdef" wrapped after "cd", offset 6 falls in the block at position 3 and is 3
        // within it. Its line starts at 2 in the block, so the result starts at 5. The block's
        // length of 5 counts a closing separator that the entry lacks, so the end, 8, is cut to
        // the entry's 7.
        const QTextBlock block = document->findBlock(offset);
        if (!block.isValid() || document->documentLayout() == nullptr) {
            return false;
        }
        // Lays the paragraph out where the box has not needed it yet.
        document->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        // Without lines there is nothing to measure; boundsAt then falls back to paragraphs.
        if (layout == nullptr || layout->lineCount() == 0) {
            return false;
        }
        const int inBlock = offset - block.position();
        QTextLine line = layout->lineForTextPosition(inBlock);
        if (!line.isValid()) {
            line = layout->lineAt(layout->lineCount() - 1);
        }
        *start = block.position() + line.textStart();
        *end = line.lineNumber() == layout->lineCount() - 1
                   ? block.position() + block.length()
                   : block.position() + line.textStart() + line.textLength();
        *end = std::min(*end, characterCount());
        return true;
    }

    // The unit of `type` that holds `offset`, in entry offsets.
    void boundsAt(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const {
        const QString& entry = box()->entry();
        const int size = static_cast<int>(entry.size());
        // The size itself is allowed, since the caret can stand after the last character.
        offset = std::clamp(offset, 0, size);
        if (type == QAccessible::NoBoundary || size == 0) {
            *start = 0;
            *end = size;
            return;
        }
        if (type == QAccessible::LineBoundary && lineAt(offset, start, end)) {
            return;
        }
        // A line break belongs to the paragraph it ends. In "ab\ncd", offset 2 gives 0 to 3 and
        // offset 4 gives 3 to 5. Offset 0 is treated apart because lastIndexOf takes a start of -1
        // as the last character and would search the whole entry.
        if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
            // Paragraphs of the entry, each with its line break.
            const qsizetype from = offset == 0 ? -1 : entry.lastIndexOf(u'\n', offset - 1);
            const qsizetype to = entry.indexOf(u'\n', offset);
            *start = static_cast<int>(from + 1);
            *end = to < 0 ? size : static_cast<int>(to + 1);
            return;
        }
        // Characters are stepped by grapheme, so a letter and its combining marks, or a surrogate
        // pair, stay together.
        QTextBoundaryFinder::BoundaryType finderType = QTextBoundaryFinder::Grapheme;
        if (type == QAccessible::WordBoundary) {
            finderType = QTextBoundaryFinder::Word;
        } else if (type == QAccessible::SentenceBoundary) {
            finderType = QTextBoundaryFinder::Sentence;
        }
        QTextBoundaryFinder finder(finderType, entry);
        finder.setPosition(offset);
        // An offset on a boundary starts its own unit; going back from there would return the
        // previous one.
        if (!finder.isAtBoundary()) {
            finder.toPreviousBoundary();
        }
        *start = static_cast<int>(finder.position());
        // The search for the end starts again from `offset`, as the finder may have moved back. At
        // the end of the entry there is no next boundary, and the unit is empty.
        finder.setPosition(std::min(offset, size));
        const qsizetype next = finder.toNextBoundary();
        *end = next < 0 ? size : static_cast<int>(next);
    }
};

QAccessibleInterface* entryTextFactory(const QString& className, QObject* object) {
    // Qt tries the class names up an object's inheritance chain, so this also matches a class
    // derived from the box. Null lets Qt go on to other factories and names. Qt's accessibility
    // cache owns the object returned.
    if (className == QLatin1String("EntryTextBox") && object != nullptr) {
        if (auto* box = qobject_cast<EntryTextBox*>(object)) {
            return new EntryTextAccessible(box);
        }
    }
    return nullptr;
}

} // namespace

QString entryAsSpoken(QString text) {
    // One character replaces one, so the length and every offset stay valid.
    text.replace(QChar(0), QChar(0x2400));
    return text;
}

void installEntryTextAccessible() {
    // A local static is initialised once, so the first call registers the factory and later calls
    // add no second one.
    static const bool installed = [] {
        QAccessible::installFactory(&entryTextFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
