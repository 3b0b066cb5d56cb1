// SPDX-License-Identifier: MIT
#include "failurereport.h"

#include "platform/errorline.h"

#include <QMessageBox>

namespace platform {

int reportFailure(const QString& message, const QIcon& icon) {
    // Only the copy for standard error loses its line breaks; the box shows the message as given.
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Written before the box opens, since exec() blocks until the user closes it.
    writeErrorLine(("merivane: " + line).toUtf8().toStdString());

    QMessageBox box(QMessageBox::Critical, QStringLiteral("Merivane"), message, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("failureReport"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowIcon(icon);
    box.exec();
    return 1;
}

} // namespace platform
