#pragma once

#include "form1.h"
#include "support/fixeddraws.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// Runs `action` on the modal window as soon as one is open (polling the event
// loop, since exec() does not return until the window closes).
inline void whenModalOpens(std::function<void(QWidget*)> action) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action = std::move(action)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            action(modal);
        }
    });
    poll->start(10);
}

// Runs the application's event loop with `action` queued first; gives the exit
// status, or -1 when nothing ended the loop within `timeoutMs`.
inline int runEventLoop(const std::function<void()>& action, int timeoutMs = 5000) {
    QTimer::singleShot(0, qApp, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(-1); });
    guard.start(timeoutMs);
    return QApplication::exec();
}

// A Form1 over a fixture entry file in its own folder, with exact draws.
class MainWindowFixture {
public:
    Form1* make(const std::string& bytes, float draw) {
        form.reset();
        dir = std::make_unique<TempDir>();
        dir->write("tavrel.txt", bytes);
        draws = std::make_unique<FixedDraws>(std::vector<float>{draw});
        form = std::make_unique<Form1>(
            Form1::Services{[where = dir->path()] { return where; }, draws.get()});
        return form.get();
    }
    void reset() {
        form.reset();
        draws.reset();
        dir.reset();
    }

    std::unique_ptr<TempDir> dir;
    std::unique_ptr<FixedDraws> draws;
    std::unique_ptr<Form1> form;
};

} // namespace testsupport
