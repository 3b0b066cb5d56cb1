// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>
#include <QString>

// The read-only box that shows the chosen entry. It keeps the text layout's
// cost in proportion to the entry's size, whatever the entry holds, and gives
// the clipboard, drag and drop and screen readers the entry exactly as shown.
class EntryTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    // A word this many characters long never fits on one line of the box,
    // whatever its letters: from its start on a line, the line is broken
    // where it is full, without looking for the word's end first (which
    // costs a long word the square of its length).
    static constexpr qsizetype kLongestFittingWord = 200;

    explicit EntryTextBox(QWidget* parent = nullptr);

    // Shows `text` as plain text with the caret at its start.
    void showEntry(const QString& text);

    // The entry as shown: the document's text, with its line breaks as '\n'.
    const QString& entry() const { return m_entry; }

protected:
    // The selection exactly as the entry holds it, with no character changed.
    QMimeData* createMimeDataFromSelection() const override;

    // While the box has the keyboard focus, a ring inside its edge shows it,
    // as a focused button has one: the caret alone is easily missed.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QString m_entry;
};
