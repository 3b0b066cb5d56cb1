#pragma once

#include <QDialog>

// A dialog that Escape does not close: the design's windows close only through
// their own buttons and their frame. Enter still presses the default button.
class FixedDialog : public QDialog {
    Q_OBJECT

public:
    explicit FixedDialog(QWidget* parent = nullptr) : QDialog(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
