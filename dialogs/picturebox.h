// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

// A container with a sunken border that takes the focus in its place in the
// tab order, as the picture box it stands for does. The controls it holds
// cover all of it but a strip, so its focus ring is drawn just outside its
// border, on its window's background, in the window's text colour (black
// where that would not read there).
class PictureBox : public QFrame {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRect ringArea() const; // in the window's coordinates
};
