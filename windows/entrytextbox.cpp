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
#include <utility>

namespace {

constexpr QChar kZeroWidthSpace(0x200B);

// The controls that are not white space, which few fonts have glyphs for.
bool isControl(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0x7F;
}

// Font merging looks for a glyph in every fallback family, a character at a
// time: where no font has one, as for NULs on Linux, a box full of them from a
// binary file cost a tenth of a second. Runs of controls that the box's font
// and all its fallbacks lack are set in the box's own face alone, which draws
// the same missing-glyph box without the search; a control some font has is
// left to merging, which draws that font's glyph. A run costs the document
// several times what one character's search does, so short runs keep the
// search.
constexpr qsizetype kShortestOwnFaceRun = 32;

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

    QTextCharFormat ownFace;
    ownFace.setFontStyleStrategy(ownFont.styleStrategy());
    QTextCursor cursor(document);
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    cursor.beginEditBlock();
    std::vector<std::pair<qsizetype, qsizetype>> runs;
    const qsizetype size = text.size();
    for (qsizetype paragraph = 0; paragraph < size;) {
        qsizetype end = text.indexOf(u'\n', paragraph);
        end = end < 0 ? size : end;
        runs.clear();
        bool ownFaceHasTheRest = true;
        for (qsizetype at = paragraph; at < end && ownFaceHasTheRest;) {
            if (!isGlyphless(text[at])) {
                ownFaceHasTheRest = own.inFont(text[at]);
                ++at;
                continue;
            }
            const qsizetype start = at;
            while (at < end && isGlyphless(text[at])) {
                ++at;
            }
            if (at - start >= kShortestOwnFaceRun) {
                runs.emplace_back(start, at);
            }
        }
        // A piece of text that merging draws partly in a fallback face gets
        // that face's line height on every line it spans, so a paragraph with
        // any character of another face is left whole to merging.
        if (ownFaceHasTheRest) {
            for (const auto& [start, stop] : runs) {
                cursor.setPosition(static_cast<int>(start));
                cursor.setPosition(static_cast<int>(stop), QTextCursor::KeepAnchor);
                cursor.mergeCharFormat(ownFace);
            }
        }
        paragraph = end + 1;
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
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
    setPlainText(laidOut);
    if (std::any_of(laidOut.cbegin(), laidOut.cend(), isControl)) {
        setGlyphlessControlsInTheirOwnFace(document(), laidOut);
    }
    moveCursor(QTextCursor::Start);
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
