// SPDX-License-Identifier: MIT
#include "failurereport.h"

#include "platform/errorline.h"

#include <QFontDatabase>
#include <QMessageBox>

namespace platform {

int reportFailure(const QString& message, const QIcon& icon) {
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    writeErrorLine(("merivane: " + line).toUtf8().toStdString());
    showFailureBox(message, icon);
    return 1;
}

void showFailureBox(const QString& message, const QIcon& icon) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Merivane"), message, QMessageBox::Ok);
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
