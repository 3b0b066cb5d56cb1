// SPDX-License-Identifier: MIT
// The floor for any Qt program here: the plainest dialog that shows what the
// main window shows, in the same three faces, each set explicitly: a bold
// heading, a read-only text box holding the benchmark's fixed entry in bold
// with its scroll bar always shown, and two buttons in regular. A font that
// only sets its size would inherit the dialog's bold, and a scroll bar shown
// only when needed would not be drawn: either would spare the floor work the
// program must do. Like the program, it makes the windows' face the
// application's before any widget exists, which any Qt program can do, so
// that the desktop's default face is never loaded.
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace {

QFont face(double points, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication application(argc, argv);
    QApplication::setFont(face(7.8, true));
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Baseline"));
    dialog.setFont(face(7.8, true));
    const double perTwip = dialog.screen()->logicalDotsPerInchX() / 1440.0;
    const auto px = [perTwip](int twips) { return static_cast<int>(std::lround(twips * perTwip)); };
    dialog.setFixedSize(px(7476), px(4632));
    auto* label = new QLabel(QStringLiteral("Baseline:"), &dialog);
    label->setFont(face(13.8, true));
    label->move(px(840), px(120));
    auto* text = new QPlainTextEdit(&dialog);
    text->setFont(face(7.8, true));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // As the program shows bench/corpus/one-entry.txt.
    text->setPlainText(QStringLiteral("\nA stitch in time saves nine.\n\t-- English proverb"));
    text->setGeometry(px(360), px(600), px(6732), px(3372));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setFont(face(7.8, false));
    ok->setGeometry(px(4440), px(4080), px(1212), px(372));
    auto* about = new QPushButton(QStringLiteral("About..."), &dialog);
    about->setFont(face(7.8, false));
    about->setGeometry(px(5880), px(4080), px(1212), px(372));
    // As in the program, OK has the focus and Enter ends it: a key that went
    // to the text box instead would load the input method's tables.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.show();
    ok->setFocus();
    return QApplication::exec();
}
