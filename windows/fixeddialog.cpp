/*
 * Swallows a plain Escape press before QDialog can turn it into reject().
 */
#include "fixeddialog.h"

#include <QKeyEvent>

void FixedDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
