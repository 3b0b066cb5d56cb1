/*
 * Builds the main window from a table of controls, fills its text box with an entry picked at
 * random and keeps the window centred. The constructor only makes and wires the controls;
 * startProgram calls Load afterwards, which seeds, centres and picks. The size last centred on is
 * remembered, so the checks that showEvent queues move the window again only if its frame has
 * changed.
 */
#include "form1.h"

#include "controltable.h"
#include "entrytextbox.h"
#include "form2.h"
#include "platform/twips.h"
#include "programicon.h"
#include "selection/pickrandomentry.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <array>

namespace {

constexpr FontSpec kWindowFont{"MS Sans Serif", 7.8, true};
constexpr FontSpec kButtonFont{"MS Sans Serif", 7.8, false};

constexpr WindowSpec kForm1{"Form1", 1020, 1620, 7476, 4632, "Merivane", kWindowFont, 0xC0C0C0};

// In the order the design stores them.
constexpr std::array kForm1Controls = {
    ControlSpec{.name = "Picture2",
                .kind = ControlKind::Picture,
                .left = 360,
                .top = 600,
                .width = 6732,
                .height = 3372,
                .tab = 3,
                .background = 0x00FFFF,
                .border = 24},
    ControlSpec{.name = "Text1",
                .kind = ControlKind::Text,
                .left = 120,
                .top = 0,
                .width = 6564,
                .height = 3324,
                .tab = 4,
                .caption = "Text1",
                .background = 0x00FFFF,
                .container = "Picture2"},
    ControlSpec{.name = "cmdAbout",
                .kind = ControlKind::Button,
                .left = 5880,
                .top = 4080,
                .width = 1212,
                .height = 372,
                .tab = 1,
                .caption = "About...",
                .font = kButtonFont},
    ControlSpec{.name = "cmdOK",
                .kind = ControlKind::Button,
                .left = 4440,
                .top = 4080,
                .width = 1212,
                .height = 372,
                .tab = 0,
                .caption = "OK",
                .font = kButtonFont,
                .isDefault = true},
    ControlSpec{.name = "Label2",
                .kind = ControlKind::Label,
                .left = 840,
                .top = 120,
                .width = 2532,
                .height = 348,
                .tab = 2,
                .caption = "Merivane:",
                .font = {"MS Sans Serif", 13.8, true},
                .autoSize = true},
    ControlSpec{.name = "Image1",
                .kind = ControlKind::Image,
                .left = 360,
                .top = 120,
                .width = 384,
                .height = 384},
};

} // namespace

Form1::Form1(Services services, QWidget* parent)
    : FixedDialog(parent), m_services(std::move(services)) {
    const platform::Twips twips = platform::Twips::forScreen(screen());
    ApplyWindowSpec(this, kForm1, twips);
    setWindowIcon(ProgramIcon());
    BuildControls(this, kForm1Controls, twips);

    // Each name looked up here needs a row of the fitting kind in kForm1Controls, since findChild
    // gives null for a name it cannot find. The search is recursive, so Text1 may sit inside
    // Picture2.
    m_cmdOK = findChild<QPushButton*>(QStringLiteral("cmdOK"));
    m_cmdAbout = findChild<QPushButton*>(QStringLiteral("cmdAbout"));
    m_text1 = findChild<EntryTextBox*>(QStringLiteral("Text1"));
    m_text1->setAccessibleName(QStringLiteral("Entry"));
    findChild<QWidget*>(QStringLiteral("Image1"))
        ->setAccessibleName(QStringLiteral("Merivane icon"));
    setAccessibleName(windowTitle());

    connect(m_cmdOK, &QPushButton::clicked, this, &Form1::cmdOK_Click);
    connect(m_cmdAbout, &QPushButton::clicked, this, &Form1::cmdAbout_Click);
    m_cmdOK->setFocus();
}

void Form1::Load() {
    // Seeding comes before PickRandomEntry draws from the source. Nothing is caught here: an
    // exception goes up to startProgram, which reports it in place of the window.
    m_services.random->seedFromClock();
    centre();
    m_text1->showEntry(QString::fromStdU16String(
        PickRandomEntry(m_services.programDirectory(), *m_services.random)));
}

void Form1::centre() {
    const QScreen* display = screen();
    if (display == nullptr) {
        return;
    }
    // Before the window is mapped this may be the size without a frame: at 120 dpi, 12 twips to
    // the pixel, 7476 by 4632 twips is 623 by 386. A title bar learnt of later makes the sizes
    // differ.
    m_centredFrame = frameGeometry().size();
    move(platform::CentredTopLeft(display->geometry(), m_centredFrame,
                                  platform::Twips::forScreen(display)));
}

void Form1::recentreOnFrame() {
    // Many window systems tell the frame's size only once the window is mapped.
    if (frameGeometry().size() != m_centredFrame) {
        centre();
    }
}

void Form1::showEvent(QShowEvent* event) {
    FixedDialog::showEvent(event);
    // The first check waits for the event loop to turn, the second gives a slower window system
    // 100 ms. Both are dropped if the form is destroyed first.
    QTimer::singleShot(0, this, &Form1::recentreOnFrame);
    QTimer::singleShot(100, this, &Form1::recentreOnFrame);
}

void Form1::cmdOK_Click() {
    // The 0 comes back from exec in startProgram and becomes the exit status.
    QCoreApplication::exit(0);
}

void Form1::cmdAbout_Click() {
    // exec returns only once the dialog has closed, so a stack object lives long enough, and it is
    // gone before its parent.
    Form2 about(this);
    about.exec();
}
