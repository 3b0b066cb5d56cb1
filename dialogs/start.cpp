// SPDX-License-Identifier: MIT
#include "start.h"

#include "controltable.h"
#include "platform/errorline.h"
#include "platform/failure.h"
#include "platform/gui/failurereport.h"
#include "platform/gui/focusrings.h"
#include "platform/startlimits.h"
#include "programicon.h"

#include <QApplication>
#include <exception>
#include <memory>
#include <new>
#include <string>

int startProgram(Form1::Services services) {
    // Every widget starts in the windows' face, so that the desktop's default
    // face, which nothing shown uses, is never loaded.
    QApplication::setFont(fontOf(kWindowFont));
    platform::useFocusRings();
    // Only the window's making and its Load can fail; the event loop runs
    // outside, since no exception may pass through it.
    std::unique_ptr<Form1> form1;
    QString failure;
    bool outOfMemory = false;
    try {
        form1 = std::make_unique<Form1>(std::move(services));
        form1->Load();
    } catch (const platform::Failure& reported) {
        failure = QString::fromStdString(reported.what());
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    } catch (const std::exception& unexpected) {
        failure = QStringLiteral("Merivane met an error it did not expect (%1) and cannot go "
                                 "on. Start it again; if this happens again, please report it.")
                      .arg(QString::fromLocal8Bit(unexpected.what()));
    } catch (...) {
        failure = QStringLiteral("Merivane met an error it did not expect and cannot go on. "
                                 "Start it again; if this happens again, please report it.");
    }
    if (outOfMemory) {
        // The words go out first, with nothing allocated for them; the box
        // follows where there is memory for it once the window is gone.
        form1.reset();
        platform::writeOutOfMemoryLine();
        try {
            platform::showFailureBox(QString::fromUtf8(platform::outOfMemoryWords()),
                                     programIcon());
        } catch (const std::bad_alloc&) {
        }
        return 1;
    }
    if (!failure.isEmpty()) {
        form1.reset();
        return platform::reportFailure(failure, programIcon());
    }
    form1->showCentred();
    return QApplication::exec();
}
