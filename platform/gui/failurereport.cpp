// SPDX-License-Identifier: MIT
#include "failurereport.h"

#include <QMessageBox>
#include <cstdio>

namespace platform {

int reportFailure(const QString& message, const QIcon& icon) {
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "merivane: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);

    QMessageBox box(QMessageBox::Critical, QStringLiteral("Merivane"), message, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("failureReport"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowIcon(icon);
    box.exec();
    return 1;
}

} // namespace platform
