// SPDX-License-Identifier: MIT
#pragma once

#include "form1.h"
#include "support/fixeddraws.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// `designPixels`, a rectangle at the design's scale of 120 dpi, at the logical
// resolution of the primary screen: each edge scaled and rounded on its own.
inline QRect atScreenScale(const QRect& designPixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double scale = (screen != nullptr ? screen->logicalDotsPerInchX() : 96.0) / 120.0;
    const auto edge = [scale](int pixels) { return static_cast<int>(std::lround(pixels * scale)); };
    const int left = edge(designPixels.left());
    const int top = edge(designPixels.top());
    return {left, top, edge(designPixels.left() + designPixels.width()) - left,
            edge(designPixels.top() + designPixels.height()) - top};
}

// Whether `font` is drawn in `twin`, the metric twin of one of the design's
// faces, or in that face itself where the system has it (as Windows does).
inline bool drawnInFaceOrTwin(const QFont& font, const char* twin) {
    const QString family = QFontInfo(font).family();
    const QString expected = QString::fromUtf8(twin);
    if (family == expected) {
        return true;
    }
    // Windows' MS Sans Serif is a raster face; its scalable twin there is
    // Microsoft Sans Serif.
    return (expected == QLatin1String("Liberation Sans") &&
            (family == QLatin1String("Microsoft Sans Serif") ||
             (family == QLatin1String("MS Sans Serif") &&
              QFontDatabase::isSmoothlyScalable(family)))) ||
           (expected == QLatin1String("Liberation Serif") &&
            family == QLatin1String("Times New Roman"));
}

inline QPoint atScreenScale(const QPoint& designPixels) {
    return atScreenScale(QRect(designPixels, QSize())).topLeft();
}

// Watches the modal windows of one test. An action given to whenOpens() runs
// on the modal window as soon as one is open (polling the event loop, since
// exec() does not return until the window closes). Whatever modal window is
// still open `limitMs` after that, or when the watch ends, is closed, so a test
// that goes wrong fails instead of hanging, and leaves nothing open for the
// next one. The watch's timers end with it.
class ModalWatch : public QObject {
public:
    explicit ModalWatch(int limitMs = 5000) : m_limitMs(limitMs) {}
    ~ModalWatch() override { closeAll(); }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    void whenOpens(std::function<void(QWidget*)> action) {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll, action = std::move(action)] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                poll->stop();
                poll->deleteLater();
                action(modal);
            }
        });
        poll->start(10);
        QTimer::singleShot(m_limitMs, this, [this] {
            if (QApplication::activeModalWidget() != nullptr) {
                m_forced = true;
                closeAll();
            }
        });
    }

    // Whether a modal window had to be closed by the watch.
    bool forcedClose() const { return m_forced; }

private:
    void closeAll() {
        for (QTimer* poll : findChildren<QTimer*>()) {
            poll->stop();
        }
        while (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            if (QApplication::activeModalWidget() == modal) {
                modal->hide();
            }
        }
    }

    int m_limitMs;
    bool m_forced = false;
};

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

// A window test's main: the application made as the program makes it, with
// whole device pixels and the rest of a desktop's scale in the logical
// resolution, then the test class run.
#define MERIVANE_WINDOW_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(                                      \
            Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);                               \
        QApplication application(argc, argv);                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
