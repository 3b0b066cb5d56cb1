#pragma once

#include <QPlainTextEdit>

// The read-only box that shows the chosen entry. It keeps the text layout's
// cost in proportion to the entry's size, whatever the entry holds.
class EntryTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    // More than this many characters would take the box many seconds and
    // hundreds of megabytes to lay out; the rest of such an entry is left out,
    // and the box says so.
    static constexpr qsizetype kMostShown = 1'000'000;
    // A run of this many characters with no place to break gets an invisible
    // one: laying out one long unbroken word costs the square of its length.
    static constexpr qsizetype kLongestRun = 200;

    explicit EntryTextBox(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

    // Shows `text` as plain text with the caret at its start.
    void showEntry(const QString& text);

protected:
    // Copies without the invisible breaks the box added.
    QMimeData* createMimeDataFromSelection() const override;
};
