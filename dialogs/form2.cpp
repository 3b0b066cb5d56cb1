// SPDX-License-Identifier: MIT
#include "form2.h"

#include "aboutcredits.h"
#include "controltable.h"
#include "placement.h"
#include "platform/gui/twips.h"
#include "platform/gui/windowsystem.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <array>

namespace {

constexpr FontRow kTitleFont{"Times New Roman", 36, true, true};

constexpr std::uint32_t kNavy = 0x000080;
constexpr std::uint32_t kTeal = 0x008080;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0x808080;

constexpr WindowRow kForm2{"Form2", {2052, 2040, 5100, 3696}, "About", kWindowFont, kDialogGrey};

// In the order the design stores them; later rows are painted over earlier
// ones, so the navy title lies over its teal copy.
constexpr std::array<ControlRow, 14> kForm2Controls{{
    {"Command1", -1, 5, ButtonRow{{3360, 3120, 1212, 372}, "Cool", kButtonFont, true}},
    {"Label3", 2, 6, LabelRow{{1440, 2640, 2784, 192}, kCreditWeb, true}},
    {"Label3", 1, 4, LabelRow{{1440, 2400, 2448, 192}, kCreditEmail, true}},
    {"Line5", 1, -1, LineRow{{264, 1932}, {4824, 1932}, kWhite, 1}},
    {"Line5", 0, -1, LineRow{{240, 1920}, {4800, 1920}, kGrey, 1}},
    {"Label3", 0, 3, LabelRow{{1440, 2160, 1944, 192}, kCreditNotice, true}},
    {"Label2", -1, 2, LabelRow{{3840, 1440, 612, 372}, kVersionCaption, false, {}, kNavy}},
    {"Label1", 1, 1, LabelRow{{1344, 144, 3132, 1692}, "Merivane", false, kTitleFont, kTeal}},
    {"Label1", 0, 0, LabelRow{{1320, 120, 3132, 1692}, "Merivane", false, kTitleFont, kNavy}},
    {"Line4", -1, -1, LineRow{{240, 960}, {1080, 960}, kGrey, 2}},
    {"Line3", -1, -1, LineRow{{1080, 240}, {1080, 960}, kGrey, 2}},
    {"Line2", -1, -1, LineRow{{240, 240}, {240, 960}, kWhite, 2}},
    {"Line1", -1, -1, LineRow{{240, 240}, {1080, 240}, kWhite, 2}},
    {"Image1", -1, -1, ImageRow{{468, 408, 384, 384}}},
}};
static_assert(containersComeFirst(kForm2Controls));
constexpr auto kCommand1 = controlOf<ButtonRow>(kForm2Controls, "Command1");

// As a sighted user reads the window. The teal title is the navy one's
// shadow, and the lines are drawing: screen readers meet neither.
constexpr std::array kForm2ReadingOrder = {"Image1",    "Label1(0)", "Label2",  "Label3(0)",
                                           "Label3(1)", "Label3(2)", "Command1"};

} // namespace

Form2::Form2(QWidget* parent) : FixedDialog(parent) {
    const platform::Twips twips = platform::Twips::forScreen(designScreen());
    applyWindowRow(this, kForm2, twips);
    // No icon of its own, rather than the main window's or the system's.
    setWindowIcon(QIcon());
    platform::showNoTitleBarIcon(windowHandle());
    // Read whole as it opens, title, version and credits, as an About box of
    // Qt's own (a message box) is.
    setReadAsMessage(true);
    const BuiltControls controls = buildControls(this, kForm2Controls, kForm2ReadingOrder, twips);
    // Screen readers that read a message by its description (Orca 48; Orca
    // 43 reads its labels) get the same words, in reading order.
    QStringList texts;
    for (QWidget* control : readingOrder()) {
        if (const auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty()) {
            texts << label->text();
        }
    }
    setAccessibleDescription(texts.join(u'\n'));
    QPushButton* command1 = controls[kCommand1];
    connect(command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    command1->setFocus();
}

void Form2::Command1_Click() {
    accept();
}
