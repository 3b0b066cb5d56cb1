// SPDX-License-Identifier: MIT
#include "form1.h"

#include "controltable.h"
#include "entrytextaccessible.h"
#include "entrytextbox.h"
#include "form2.h"
#include "placement.h"
#include "platform/gui/twips.h"
#include "platform/gui/windowsystem.h"
#include "programicon.h"
#include "selection/pickrandomentry.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>

namespace {

constexpr WindowRow kForm1{"Form1", {1020, 1620, 7476, 4632}, "Merivane", kWindowFont, kDialogGrey};

constexpr std::uint32_t kCyan = 0x00FFFF;

// In the order the design stores them.
constexpr std::array<ControlRow, 6> kForm1Controls{{
    {"Picture2", -1, 3, PictureRow{{360, 600, 6732, 3372}, kCyan, 24}},
    {"Text1", -1, 4, TextRow{{120, 0, 6564, 3324}, "Text1", kCyan, "Picture2"}},
    {"cmdAbout", -1, 1, ButtonRow{{5880, 4080, 1212, 372}, "About...", kButtonFont}},
    {"cmdOK", -1, 0, ButtonRow{{4440, 4080, 1212, 372}, "OK", kButtonFont, true}},
    {"Label2", -1, 2,
     LabelRow{{840, 120, 2532, 348}, "Merivane:", true, FontRow{"MS Sans Serif", 13.8, true}}},
    {"Image1", -1, -1, ImageRow{{360, 120, 384, 384}}},
}};
static_assert(containersComeFirst(kForm1Controls));
constexpr auto kCmdOK = controlOf<ButtonRow>(kForm1Controls, "cmdOK");
constexpr auto kCmdAbout = controlOf<ButtonRow>(kForm1Controls, "cmdAbout");
constexpr auto kText1 = controlOf<TextRow>(kForm1Controls, "Text1");
constexpr auto kLabel2 = controlOf<LabelRow>(kForm1Controls, "Label2");

// As a sighted user reads the window: icon, heading, the entry, the buttons.
constexpr std::array kForm1ReadingOrder = {"Image1", "Label2", "Picture2", "cmdOK", "cmdAbout"};

} // namespace

Form1::Form1(Services services, QWidget* parent)
    : FixedDialog(parent), m_services(std::move(services)) {
    const platform::Twips twips = platform::Twips::forScreen(designScreen());
    applyWindowRow(this, kForm1, twips);
    // The window manager measures the frame while the controls are made and
    // the entry is picked; its answer comes as the event loop starts.
    m_frameAsked = askForFrame(this, [this] { frameTold(); });
    setWindowIcon(programIcon());
    const BuiltControls controls = buildControls(this, kForm1Controls, kForm1ReadingOrder, twips);
    m_cmdOK = controls[kCmdOK];
    m_cmdAbout = controls[kCmdAbout];
    m_text1 = controls[kText1];
    m_label2 = controls[kLabel2];

    connect(m_cmdOK, &QPushButton::clicked, this, &Form1::cmdOK_Click);
    connect(m_cmdAbout, &QPushButton::clicked, this, &Form1::cmdAbout_Click);
    m_cmdOK->setFocus();
}

void Form1::Load() {
    m_services.random->seedFromClock();
    m_placedForGood = centreBeforeShowing(this);
    m_text1->showEntry(QString::fromStdU16String(
        PickRandomEntry(m_services.programDirectory(), *m_services.random)));
    // Screen readers say a dialog's description as it opens, after its name
    // and before the focused button: the heading and the entry, as the words
    // of a message box are said.
    setAccessibleDescription(m_label2->text() + u'\n' + entryAsSpoken(m_text1->entry()));
}

void Form1::showCentred() {
    if (m_placedForGood || !m_frameAsked) {
        show();
        return;
    }
    m_showWhenTold = true;
    // A window manager that said it answers but is busy, or stopped, still
    // gets the window; it is then centred once it frames it (see event()).
    QTimer::singleShot(kFramePatienceMs, this, [this] {
        if (m_showWhenTold) {
            m_showWhenTold = false;
            show();
        }
    });
}

void Form1::frameTold() {
    if (m_placedForGood) {
        return;
    }
    if (isVisible()) {
        // Shown without the answer (the window manager was late): centred by
        // the frame now that it is known, once.
        m_placedForGood = true;
        centreOnFrame(this);
        return;
    }
    m_placedForGood = centreBeforeShowing(this);
    if (m_showWhenTold) {
        m_showWhenTold = false;
        show();
    }
}

bool Form1::event(QEvent* event) {
    const bool handled = FixedDialog::event(event);
    // A window manager that was not asked frames the window once it maps it
    // (with its first paint, or by moving it): the window is centred by that
    // frame then, once, and after that stays where the user puts it. Where it
    // already stands centred, it is not moved. One that was asked answers in
    // its own words, which frameTold() takes: Qt's measure of the frame,
    // caught while the window is reparented into it, can be plausible and
    // still short of the title bar (seen under load: centred 20 pixels high).
    if (!m_placedForGood && !m_frameAsked &&
        (event->type() == QEvent::Move || event->type() == QEvent::Paint) && isVisible() &&
        !platform::frameMarginsOf(windowHandle()).isNull()) {
        m_placedForGood = true;
        centreOnFrame(this);
    }
    return handled;
}

void Form1::cmdOK_Click() {
    QCoreApplication::exit(0);
}

void Form1::cmdAbout_Click() {
    Form2 about(this);
    about.exec();
}
