// SPDX-License-Identifier: MIT
#include "failurereport.h"

#include "platform/errorline.h"
#include "windowsystem.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace platform {

int reportFailure(const QString& message, const QIcon& icon) {
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    writeErrorLine(("merivane: " + line).toUtf8().toStdString());
    showFailureBox(message, icon);
    return 1;
}

namespace {

// A message box whose words can be copied as they stand: a path it names goes
// into a file manager or a search. Ctrl+C copies the words selected in it,
// wherever the focus is, or all of them where none are selected, exactly (a message box of Qt's own
// copies nothing here while its button has the focus).
class FailureBox : public QMessageBox {
public:
    explicit FailureBox(const QString& message)
        : QMessageBox(QMessageBox::Critical, QStringLiteral("Merivane"), message, QMessageBox::Ok) {
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // The label that shows the words, known by what it shows.
        for (QLabel* label : findChildren<QLabel*>()) {
            if (label->text() == message) {
                m_words = label;
            }
        }
        // Qt lets a click, but not Tab, put the focus on the words; the
        // keyboard alone reaches them too. The focus still starts on OK.
        if (QLabel* words = m_words) {
            words->setFocusPolicy(Qt::StrongFocus);
            // A ring of dots around them while they have the focus, in every
            // style (none draws one for a label); its room is kept throughout,
            // so that nothing moves as the focus comes and goes.
            words->setStyleSheet(
                QStringLiteral("QLabel { border: 1px solid transparent; padding: 1px; }"
                               "QLabel:focus { border: 1px dotted palette(window-text); }"));
        }
        button(QMessageBox::Ok)->setFocus();
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        // Centred by its whole frame on the primary monitor, as the main
        // window is, where the window system tells the frame before the box
        // appears (Windows); Qt's own centring guesses the frame. Elsewhere
        // the window manager places it.
        QScreen* screen = QGuiApplication::primaryScreen();
        const std::optional<QMargins> frame =
            windowHandle() != nullptr ? knownFrameExtents(windowHandle()) : std::nullopt;
        if (screen == nullptr || !frame) {
            return;
        }
        const QRect area = screen->geometry();
        const QSize outer = size().grownBy(*frame);
        const QPoint frameAt = area.topLeft() + QPoint((area.width() - outer.width()) / 2,
                                                       (area.height() - outer.height()) / 2);
        setGeometry(QRect(frameAt + QPoint(frame->left(), frame->top()), size()));
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            const QString selected = m_words != nullptr ? m_words->selectedText() : QString();
            QGuiApplication::clipboard()->setText(selected.isEmpty() ? text() : selected);
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    QLabel* m_words = nullptr;
};

} // namespace

void showFailureBox(const QString& message, const QIcon& icon) {
    FailureBox box(message);
    box.setObjectName(QStringLiteral("failureReport"));
    // The desktop's own face, as every message box has it: the windows' face,
    // which the application takes on first, is for the design's windows.
    // Every property its own, so that none is taken from the windows' face.
    QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    system.setResolveMask(QFont::AllPropertiesResolved);
    box.setFont(system);
    box.setTextFormat(Qt::PlainText);
    box.setWindowIcon(icon);
    box.exec();
}

} // namespace platform
