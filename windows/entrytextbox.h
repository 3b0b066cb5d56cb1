// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <vector>

// The read-only box that shows the chosen entry. It keeps the text layout's
// cost in proportion to the entry's size, whatever the entry holds, and gives
// the clipboard, drag and drop and screen readers the entry exactly as shown.
class EntryTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    // A run of this many characters with no place to break gets an invisible
    // one in the layout: laying out one long unbroken word costs the square
    // of its length.
    static constexpr qsizetype kLongestRun = 200;

    explicit EntryTextBox(QWidget* parent = nullptr);

    // Shows `text` as plain text with the caret at its start.
    void showEntry(const QString& text);

    // The entry as shown, without the breaks the layout needed.
    const QString& entry() const { return m_entry; }

    // Positions in the box's document and in entry(), which differ by the
    // breaks added before them.
    qsizetype entryPosition(int documentPosition) const;
    int documentPosition(qsizetype entryPosition) const;

protected:
    // The selection as the entry holds it: no added breaks, the entry's own
    // zero-width spaces kept.
    QMimeData* createMimeDataFromSelection() const override;

private:
    QString m_entry;
    std::vector<int> m_breaks; // document positions of the added breaks, ascending
};
