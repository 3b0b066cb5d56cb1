// SPDX-License-Identifier: MIT
// The floor for any Qt program here: a bare dialog of the main window's size
// with a label, a read-only text box holding a short text and two buttons.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <cmath>

int main(int argc, char* argv[]) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Baseline"));
    const double perTwip = dialog.screen()->logicalDotsPerInchX() / 1440.0;
    const auto px = [perTwip](int twips) { return static_cast<int>(std::lround(twips * perTwip)); };
    dialog.setFixedSize(px(7476), px(4632));
    auto* label = new QLabel(QStringLiteral("Baseline:"), &dialog);
    label->move(px(840), px(120));
    auto* text = new QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    text->setPlainText(QStringLiteral("\nA stitch in time saves nine."));
    text->setGeometry(px(360), px(600), px(6732), px(3372));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(px(4440), px(4080), px(1212), px(372));
    auto* about = new QPushButton(QStringLiteral("About..."), &dialog);
    about->setGeometry(px(5880), px(4080), px(1212), px(372));
    dialog.show();
    return QApplication::exec();
}
