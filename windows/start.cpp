// SPDX-License-Identifier: MIT
#include "start.h"

#include "controltable.h"
#include "platform/errorline.h"
#include "platform/failure.h"
#include "platform/gui/failurereport.h"
#include "platform/threadprobe.h"
#include "programicon.h"

#include <QApplication>
#include <exception>
#include <memory>
#include <new>
#include <string>

namespace {

const char* const kNotEnoughMemory =
    "There is not enough memory to show an entry. Close some programs and start Merivane again.";

} // namespace

int startProgram(Form1::Services services) {
    // Without room for a few threads, Qt would wait for ever as the first
    // window is made, and so would a failure box: the words go to standard
    // error only. (Qt starts one or two; the rest is a margin for what the
    // window's making takes meanwhile.)
    if (!platform::canStartThreads(8)) {
        platform::writeErrorLine(std::string("merivane: ") + kNotEnoughMemory);
        return 1;
    }
    // Every widget starts in the windows' face, so that the desktop's default
    // face, which nothing shown uses, is never loaded.
    QApplication::setFont(fontOf(kWindowFont));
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
        failure = QString::fromUtf8(kNotEnoughMemory);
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
    form1->showCentred();
    return QApplication::exec();
}
