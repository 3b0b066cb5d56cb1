// SPDX-License-Identifier: MIT
#include "entrytextbox.h"

#include "platform/gui/focusrings.h"

#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QStyle>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFormat>
#include <QTextLayout>
#include <algorithm>
#include <bitset>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The controls that are not white space, which few fonts have glyphs for.
bool isControl(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0x7F;
}

// Font merging looks for a glyph in every fallback family, a character at a
// time: where no font has one, as for NULs on Linux, a box full of them from a
// binary file cost a tenth of a second. A paragraph with many such controls,
// whose other characters are all in the box's own face, is set in the own
// face alone: it draws the same glyphs and the same missing-glyph boxes
// without the search. A control some face has is left to merging, which draws
// that face's glyph, and so is a paragraph with any character of another face,
// since merging gives a piece of text the line height of every face it draws
// it with. Setting a face costs every paragraph it is set for, where the search
// costs only the paragraphs laid out, those in view; with few controls a
// paragraph keeps the search.
constexpr qsizetype kFewestControlsForOwnFace = 64;

// Called within an edit of the document, whose text is `text`.
void setGlyphlessControlsInTheirOwnFace(QTextDocument* document, const QString& text) {
    QFont ownFont = document->defaultFont();
    ownFont.setStyleStrategy(QFont::StyleStrategy(ownFont.styleStrategy() | QFont::NoFontMerging));
    const QFontMetrics own(ownFont);
    const QFontMetrics merged(document->defaultFont());
    std::bitset<0x80> asked;
    std::bitset<0x80> glyphless;
    const auto isGlyphless = [&](QChar c) {
        if (!isControl(c)) {
            return false;
        }
        const char16_t u = c.unicode();
        if (!asked[u]) {
            asked[u] = true;
            glyphless[u] = !merged.inFont(c);
        }
        return static_cast<bool>(glyphless[u]);
    };
    // A tab is laid out as a tab stop, never drawn from a glyph, so merging
    // leaves it in the own face whether or not the face has one (DirectWrite,
    // Qt's font database on Windows from Qt 6.8, says it has none).
    const auto inOwnFace = [&](QChar c) { return isGlyphless(c) || c == u'\t' || own.inFont(c); };

    QTextCharFormat ownFace;
    ownFace.setFontStyleStrategy(ownFont.styleStrategy());
    QTextCursor cursor(document);
    const qsizetype size = text.size();
    for (qsizetype paragraph = 0; paragraph < size;) {
        qsizetype end = text.indexOf(u'\n', paragraph);
        end = end < 0 ? size : end;
        const auto first = text.cbegin() + paragraph;
        const auto last = text.cbegin() + end;
        if (std::count_if(first, last, isGlyphless) >= kFewestControlsForOwnFace &&
            std::all_of(first, last, inOwnFace)) {
            cursor.setPosition(static_cast<int>(paragraph));
            cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(ownFace);
        }
        paragraph = end + 1;
    }
}

// The clipboard's flavours of a piece of the entry, made when asked for, as
// Qt's own text boxes offer them.
class EntryMimeData : public QMimeData {
public:
    explicit EntryMimeData(const QString& text)
        : m_text(text), m_fragment(QTextDocumentFragment::fromPlainText(text)) {}

    QStringList formats() const override {
        return {QStringLiteral("text/plain"), QStringLiteral("text/html"),
                QStringLiteral("text/markdown")};
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        if (format == QLatin1String("text/plain")) {
            return m_text;
        }
        if (format == QLatin1String("text/html")) {
            return m_fragment.toHtml();
        }
        if (format == QLatin1String("text/markdown")) {
            return m_fragment.toMarkdown().toUtf8();
        }
        return QMimeData::retrieveData(format, type);
    }

private:
    QString m_text;
    QTextDocumentFragment m_fragment;
};

// Where each line of a paragraph with long words ends: as Qt's own wrapping
// at word boundaries, or anywhere within a word too long for a line, ends
// it, but in time in proportion to the paragraph's length. (Workaround for
// Qt 6.4 to 6.8: for each line, QTextLine looks for the end of the word
// that does not fit before it breaks the word where the line is full, so a
// word of 100,000 letters took two seconds to lay out.)
class LongWordLines {
public:
    // The stretches of `text` between two places to break a line that are
    // longer than a word that fits.
    explicit LongWordLines(const QString& text) {
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        qsizetype previous = 0;
        for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
            if (at - previous > EntryTextBox::kLongestFittingWord) {
                m_words.emplace_back(previous, at);
            }
            previous = at;
        }
    }

    bool any() const { return !m_words.empty(); }

    // Lays out `layout`'s lines as QPlainTextDocumentLayout does, `width`
    // wide, each from its top at the height the last one ended.
    void layOut(QTextLayout* layout, qreal width, qreal margin) const {
        QTextOption byWords = layout->textOption();
        QTextOption anywhere = byWords;
        anywhere.setWrapMode(QTextOption::WrapAnywhere);
        auto word = m_words.begin();
        qreal height = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            const qsizetype start = line.textStart();
            while (word != m_words.end() && word->second <= start) {
                ++word;
            }
            const bool inLongWord = word != m_words.end() && word->first <= start &&
                                    word->second - start > EntryTextBox::kLongestFittingWord;
            layout->setTextOption(inLongWord ? anywhere : byWords);
            line.setLineWidth(width);
            // Only where the word filled the line is the line Qt's own; one
            // that reached past the word (a word of zero-width characters,
            // which fits after all) is laid out again by words.
            if (inLongWord && line.textStart() + line.textLength() > word->second) {
                layout->setTextOption(byWords);
                line.setLineWidth(width);
            }
            line.setPosition(QPointF(margin, height));
            height += line.height();
            if (line.leading() < 0) {
                height += std::ceil(line.leading());
            }
        }
        layout->endLayout();
        layout->setTextOption(byWords);
    }

private:
    std::vector<std::pair<qsizetype, qsizetype>> m_words; // [from, to), ascending
};

// The plain text layout gives every paragraph the document's alignment, so a
// right-to-left paragraph would hug the left edge. Here each paragraph is
// aligned by its own direction, as editors do: leading is the right edge for
// Hebrew or Arabic, the left for the rest. The text box asks for a block's
// rectangle before it paints, hit-tests or places the caret in it, and the
// layout is ready by then. Breaking the lines never reads the alignment;
// placing them does (drawing, and cursorToX, xToCursor and naturalTextRect
// for the caret and the mouse), and all of that comes after the rectangle,
// so setting it then changes no line break and moves everything alike. A
// paragraph with a word too long for a line is laid out here too, before Qt
// would lay it out itself.
class EntryDocumentLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock& block) const override {
        QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
        if (layout == nullptr) {
            return QPlainTextDocumentLayout::blockBoundingRect(block);
        }
        if (layout->lineCount() == 0 && block.length() > EntryTextBox::kLongestFittingWord) {
            layOutLongWords(block, layout);
        }
        const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
        QTextOption option = layout->textOption();
        // A fresh layout carries the document's alignment, which is relative;
        // once resolved it is absolute, and the block is not scanned again.
        if (!(option.alignment() & Qt::AlignAbsolute)) {
            option.setAlignment(QStyle::visualAlignment(block.textDirection(), option.alignment()));
            layout->setTextOption(option);
        }
        return rect;
    }

private:
    void layOutLongWords(const QTextBlock& block, QTextLayout* layout) const {
        const LongWordLines lines(block.text());
        if (!lines.any() || !block.isVisible()) {
            return; // Qt's own layout, as fast
        }
        QTextDocument* doc = document();
        layout->setTextOption(doc->defaultTextOption());
        const qreal margin = doc->documentMargin();
        // The width Qt lays out at (its own figure is private): the frame is as
        // wide as that, or as the widest line, which wrapping keeps within it.
        const qreal frameWidth = frameBoundingRect(doc->rootFrame()).width();
        const qreal width = frameWidth > 0 ? frameWidth : qreal(INT_MAX);
        lines.layOut(layout, width - 2 * margin, margin);
        const int before = doc->lineCount();
        QTextBlock(block).setLineCount(layout->lineCount());
        if (doc->lineCount() != before) {
            // The scroll bar counts lines.
            emit const_cast<EntryDocumentLayout*>(this)->documentSizeChanged(documentSize());
        }
    }
};

} // namespace

EntryTextBox::EntryTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    auto* document = new QTextDocument(this);
    document->setDocumentLayout(new EntryDocumentLayout(document));
    // Read-only: nothing to undo, and no history of the entry to keep.
    document->setUndoRedoEnabled(false);
    setDocument(document);
}

void EntryTextBox::showEntry(const QString& text) {
    m_entry = text;
    // Nothing of the entry is laid out before the box is shown, where it would
    // be laid out again at the box's width, nor before its controls have their
    // face. So the text and its faces go in as one edit, which lays out nothing
    // until it ends (the box's own setPlainText lays out the last paragraph at
    // once), and the caret is away meanwhile: the text going in would carry it
    // to the end, and moving it back lays out the paragraph it leaves.
    setTextCursor(QTextCursor());
    QTextCursor edit(document());
    edit.beginEditBlock();
    document()->setPlainText(text);
    if (std::any_of(text.cbegin(), text.cend(), isControl)) {
        setGlyphlessControlsInTheirOwnFace(document(), text);
    }
    edit.endEditBlock();
    // What the program put in is no edit of the user's.
    document()->setModified(false);
    setTextCursor(QTextCursor(document()));
}

void EntryTextBox::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(viewport());
        platform::drawFocusRing(&painter, viewport()->rect(), palette().color(QPalette::Text));
    }
}

void EntryTextBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    viewport()->update();
}

void EntryTextBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}

void EntryTextBox::scrollContentsBy(int dx, int dy) {
    QPlainTextEdit::scrollContentsBy(dx, dy);
    // Scrolling moves the drawn pixels, the ring with them: drawn anew instead.
    if (hasFocus()) {
        viewport()->update();
    }
}

QMimeData* EntryTextBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        return nullptr;
    }
    const qsizetype start = cursor.selectionStart();
    return new EntryMimeData(m_entry.mid(start, cursor.selectionEnd() - start));
}
