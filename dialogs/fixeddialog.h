// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QPointer>
#include <vector>

// A dialog that Escape does not close: the design's windows close only through
// their own buttons and their frame. Enter still presses the default button.
// Screen readers meet its controls in the order a sighted user reads them,
// whatever order they were made and are painted in.
class FixedDialog : public QDialog {
    Q_OBJECT

public:
    explicit FixedDialog(QWidget* parent = nullptr);

    // Makes the native window before the dialog is shown, for the window
    // manager's hints and its frame. Asking for its id instead would mark the
    // dialog a native widget, and Qt 6.8 on Wayland then makes the controls
    // of its parent native too, drawn shifted.
    void makeNativeWindow() { create(); }

    void setReadingOrder(std::vector<QWidget*> controls);
    std::vector<QWidget*> readingOrder() const;

    // Whether screen readers present the window as a message, reading all its
    // labels as it opens, short ones too, as they do for a message box; a
    // plain dialog has only its name and its description read, and labels
    // of three words or more.
    void setReadAsMessage(bool message) { m_readAsMessage = message; }
    bool readAsMessage() const { return m_readAsMessage; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<QPointer<QWidget>> m_readingOrder;
    bool m_readAsMessage = false;
};
