/*
 * Builds the About window from a table of labels, lines, an icon and one button, and closes it
 * when that button is pressed. The constructor applies the window's own spec, makes the controls
 * from the rows and then wires Command1 by name; it does not show the window, which is left to the
 * caller's exec. The window keeps no state between showings, as Form1 makes a new one for each
 * press of its About button.
 */
#include "form2.h"

#include "aboutcredits.h"
#include "controltable.h"
#include "platform/twips.h"

#include <QPushButton>
#include <array>

namespace {

constexpr FontSpec kWindowFont{"MS Sans Serif", 7.8, true};
constexpr FontSpec kTitleFont{"Times New Roman", 36, true, true};

// Colours are written red, green, blue from the high byte down: 0x000080 sets only the lowest
// byte, blue, at half strength. In the opposite order it would be a dark red.
constexpr std::uint32_t kNavy = 0x000080;
// Used for the title's lower copy alone, which stands at 1344, 144 against the navy one's 1320,
// 120. The 24 twips right and down are two pixels at 120 dpi, enough to read as a shadow.
constexpr std::uint32_t kTeal = 0x008080;
// White and grey work as light and shade. In the box round Image1 the top and left lines are white
// and the bottom and right ones grey, so it looks raised. The Line5 pair, grey at 1920 and white
// 12 twips below it, looks like a groove.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0x808080;

// The height of 3696 has to hold the lowest row: Command1 ends at 3120 + 372 = 3492, which leaves
// 204 twips under it.
constexpr WindowSpec kForm2{"Form2", 2052, 2040, 5100, 3696, "About", kWindowFont, 0xC0C0C0};

// In the order the design stores them; later rows are painted over earlier
// ones, so the navy title lies over its teal copy.
constexpr std::array kForm2Controls = {
    ControlSpec{.name = "Command1",
                .kind = ControlKind::Button,
                .left = 3360,
                .top = 3120,
                .width = 1212,
                .height = 372,
                .tab = 5,
                .caption = "Cool",
                .font = {"MS Sans Serif", 7.8, false},
                .isDefault = true},
    ControlSpec{.name = "Label3",
                .index = 2,
                .kind = ControlKind::Label,
                .left = 1440,
                .top = 2640,
                .width = 2784,
                .height = 192,
                .tab = 6,
                .caption = kCreditWeb,
                .autoSize = true},
    ControlSpec{.name = "Label3",
                .index = 1,
                .kind = ControlKind::Label,
                .left = 1440,
                .top = 2400,
                .width = 2448,
                .height = 192,
                .tab = 4,
                .caption = kCreditEmail,
                .autoSize = true},
    ControlSpec{.name = "Line5",
                .index = 1,
                .kind = ControlKind::Line,
                .left = 264,
                .top = 1932,
                .width = 4824,
                .height = 1932,
                .colour = kWhite,
                .lineWidth = 1},
    ControlSpec{.name = "Line5",
                .index = 0,
                .kind = ControlKind::Line,
                .left = 240,
                .top = 1920,
                .width = 4800,
                .height = 1920,
                .colour = kGrey,
                .lineWidth = 1},
    ControlSpec{.name = "Label3",
                .index = 0,
                .kind = ControlKind::Label,
                .left = 1440,
                .top = 2160,
                .width = 1944,
                .height = 192,
                .tab = 3,
                .caption = kCreditNotice,
                .autoSize = true},
    ControlSpec{.name = "Label2",
                .kind = ControlKind::Label,
                .left = 3840,
                .top = 1440,
                .width = 612,
                .height = 372,
                .tab = 2,
                .caption = "32-bit v1.0",
                .colour = kNavy},
    ControlSpec{.name = "Label1",
                .index = 1,
                .kind = ControlKind::Label,
                .left = 1344,
                .top = 144,
                .width = 3132,
                .height = 1692,
                .tab = 1,
                .caption = "Merivane",
                .font = kTitleFont,
                .colour = kTeal},
    ControlSpec{.name = "Label1",
                .index = 0,
                .kind = ControlKind::Label,
                .left = 1320,
                .top = 120,
                .width = 3132,
                .height = 1692,
                .tab = 0,
                .caption = "Merivane",
                .font = kTitleFont,
                .colour = kNavy},
    ControlSpec{.name = "Line4",
                .kind = ControlKind::Line,
                .left = 240,
                .top = 960,
                .width = 1080,
                .height = 960,
                .colour = kGrey,
                .lineWidth = 2},
    ControlSpec{.name = "Line3",
                .kind = ControlKind::Line,
                .left = 1080,
                .top = 240,
                .width = 1080,
                .height = 960,
                .colour = kGrey,
                .lineWidth = 2},
    ControlSpec{.name = "Line2",
                .kind = ControlKind::Line,
                .left = 240,
                .top = 240,
                .width = 240,
                .height = 960,
                .colour = kWhite,
                .lineWidth = 2},
    ControlSpec{.name = "Line1",
                .kind = ControlKind::Line,
                .left = 240,
                .top = 240,
                .width = 1080,
                .height = 240,
                .colour = kWhite,
                .lineWidth = 2},
    ControlSpec{.name = "Image1",
                .kind = ControlKind::Image,
                .left = 468,
                .top = 408,
                .width = 384,
                .height = 384},
};

} // namespace

Form2::Form2(QWidget* parent) : FixedDialog(parent) {
    const platform::Twips twips = platform::Twips::forScreen(screen());
    ApplyWindowSpec(this, kForm2, twips);
    // No icon of its own, rather than the main window's.
    setWindowIcon(QIcon());
    // Several rows share a name and differ only by index, as the three Label3 rows do. The lookups
    // by name below are for Image1 and Command1, which have one row each; a shared name would not
    // say which control comes back.
    BuildControls(this, kForm2Controls, twips);
    setAccessibleName(windowTitle());
    findChild<QWidget*>(QStringLiteral("Image1"))
        ->setAccessibleName(QStringLiteral("Merivane icon"));

    auto* command1 = findChild<QPushButton*>(QStringLiteral("Command1"));
    connect(command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    // Command1 is also the row marked as default, so Enter and the space bar both press it as soon
    // as the window is active.
    command1->setFocus();
}

void Form2::Command1_Click() {
    // Hides the dialog and ends the caller's exec, but deletes nothing: the object belongs to
    // Form1::cmdAbout_Click. Closing by the frame ends exec with the rejected result instead, and
    // that caller treats both alike.
    accept();
}
