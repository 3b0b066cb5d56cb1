// SPDX-License-Identifier: MIT
#include "entrytextbox.h"

#include <QFontMetrics>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFormat>
#include <QTextLayout>
#include <algorithm>
#include <bitset>

namespace {

constexpr QChar kZeroWidthSpace(0x200B);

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
    const auto inOwnFace = [&](QChar c) { return isGlyphless(c) || own.inFont(c); };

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

// The plain text layout gives every paragraph the document's alignment, so a
// right-to-left paragraph would hug the left edge. Here each paragraph is
// aligned by its own direction, as editors do: leading is the right edge for
// Hebrew or Arabic, the left for the rest. The text box asks for a block's
// rectangle before it paints, hit-tests or places the caret in it, and the
// layout is ready by then; the alignment is only read when drawing, so
// setting it afterwards changes no line break.
class ParagraphAlignedLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock& block) const override {
        const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
        QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
        if (layout == nullptr) {
            return rect;
        }
        QTextOption option = layout->textOption();
        // A fresh layout carries the document's alignment, which is relative;
        // once resolved it is absolute, and the block is not scanned again.
        if (!(option.alignment() & Qt::AlignAbsolute)) {
            option.setAlignment(QStyle::visualAlignment(block.textDirection(), option.alignment()));
            layout->setTextOption(option);
        }
        return rect;
    }
};

} // namespace

EntryTextBox::EntryTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    auto* document = new QTextDocument(this);
    document->setDocumentLayout(new ParagraphAlignedLayout(document));
    // Read-only: nothing to undo, and no history of the entry to keep.
    document->setUndoRedoEnabled(false);
    setDocument(document);
}

void EntryTextBox::showEntry(const QString& text) {
    m_entry = text;
    m_breaks.clear();
    QString laidOut;
    laidOut.reserve(text.size() + text.size() / kLongestRun + 1);
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c.isSpace() || c == kZeroWidthSpace) {
            run = 0;
        } else if (++run > kLongestRun && !c.isLowSurrogate() && !c.isMark()) {
            m_breaks.push_back(static_cast<int>(laidOut.size()));
            laidOut += kZeroWidthSpace;
            run = 1;
        }
        laidOut += c;
    }
    // Nothing of the entry is laid out before the box is shown, where it would
    // be laid out again at the box's width, nor before its controls have their
    // face. So the text and its faces go in as one edit, which lays out nothing
    // until it ends (the box's own setPlainText lays out the last paragraph at
    // once), and the caret is away meanwhile: the text going in would carry it
    // to the end, and moving it back lays out the paragraph it leaves.
    setTextCursor(QTextCursor());
    QTextCursor edit(document());
    edit.beginEditBlock();
    document()->setPlainText(laidOut);
    if (std::any_of(laidOut.cbegin(), laidOut.cend(), isControl)) {
        setGlyphlessControlsInTheirOwnFace(document(), laidOut);
    }
    edit.endEditBlock();
    setTextCursor(QTextCursor(document()));
}

qsizetype EntryTextBox::entryPosition(int documentPosition) const {
    const auto before = std::lower_bound(m_breaks.begin(), m_breaks.end(), documentPosition);
    return documentPosition - (before - m_breaks.begin());
}

int EntryTextBox::documentPosition(qsizetype entryPosition) const {
    // The k-th break stands before the entry's character at (break - k).
    qsizetype count = 0;
    auto lo = m_breaks.begin();
    auto hi = m_breaks.end();
    while (lo < hi) {
        const auto mid = lo + (hi - lo) / 2;
        if (*mid - (mid - m_breaks.begin()) <= entryPosition) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    count = lo - m_breaks.begin();
    return static_cast<int>(entryPosition + count);
}

QMimeData* EntryTextBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        return nullptr;
    }
    const qsizetype start = entryPosition(cursor.selectionStart());
    const qsizetype end = entryPosition(cursor.selectionEnd());
    return new EntryMimeData(m_entry.mid(start, end - start));
}
