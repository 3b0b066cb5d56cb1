// SPDX-License-Identifier: MIT
#include "start.h"

#include "platform/failure.h"
#include "platform/gui/failurereport.h"
#include "programicon.h"

#include <QApplication>
#include <exception>
#include <memory>
#include <new>

int startProgram(Form1::Services services) {
    // Only the window's making and its Load can fail; the event loop runs
    // outside, since no exception may pass through it.
    std::unique_ptr<Form1> form1;
    QString failure;
    try {
        form1 = std::make_unique<Form1>(std::move(services));
        form1->Load();
    } catch (const platform::Failure& reported) {
        failure = QString::fromStdString(reported.what());
    } catch (const std::bad_alloc&) {
        failure = QStringLiteral("There is not enough memory to show an entry. Close some "
                                 "programs and start Merivane again.");
    } catch (const std::exception& unexpected) {
        failure = QStringLiteral("Merivane met an error it did not expect (%1) and cannot go "
                                 "on. Start it again; if this happens again, please report it.")
                      .arg(QString::fromLocal8Bit(unexpected.what()));
    } catch (...) {
        failure = QStringLiteral("Merivane met an error it did not expect and cannot go on. "
                                 "Start it again; if this happens again, please report it.");
    }
    if (!failure.isEmpty()) {
        form1.reset();
        return platform::reportFailure(failure, programIcon());
    }
    form1->show();
    return QApplication::exec();
}
