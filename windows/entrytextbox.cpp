#include "entrytextbox.h"

#include <QLocale>
#include <QMimeData>

namespace {

constexpr QChar kZeroWidthSpace(0x200B);

QString withBreakOpportunities(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / EntryTextBox::kLongestRun + 1);
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c.isSpace() || c == kZeroWidthSpace) {
            run = 0;
        } else if (++run > EntryTextBox::kLongestRun && !c.isLowSurrogate() && !c.isMark()) {
            out += kZeroWidthSpace;
            run = 1;
        }
        out += c;
    }
    return out;
}

} // namespace

void EntryTextBox::showEntry(const QString& text) {
    QString shown = text;
    if (text.size() > kMostShown) {
        shown.truncate(text.at(kMostShown - 1).isHighSurrogate() ? kMostShown - 1 : kMostShown);
        const QLocale locale;
        shown += tr("\n\n[This entry is %1 characters long; only the first %2 are shown.]")
                     .arg(locale.toString(text.size()), locale.toString(shown.size()));
    }
    setPlainText(withBreakOpportunities(shown));
    moveCursor(QTextCursor::Start);
}

QMimeData* EntryTextBox::createMimeDataFromSelection() const {
    QMimeData* mime = QPlainTextEdit::createMimeDataFromSelection();
    if (mime != nullptr) {
        QString text = mime->text();
        text.remove(kZeroWidthSpace);
        mime->setText(text);
    }
    return mime;
}
