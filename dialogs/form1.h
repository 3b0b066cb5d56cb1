// SPDX-License-Identifier: MIT
#pragma once

#include "fixeddialog.h"

#include <filesystem>
#include <functional>

class EntryTextBox;
class QLabel;
class QPushButton;

namespace platform {
class RandomSource;
}

// The main window: an entry of the entry file, chosen at random as it loads,
// under the program icon and the heading; OK ends the program, About... shows
// the About window.
class Form1 : public FixedDialog {
    Q_OBJECT

public:
    // What the window takes from outside, so that tests can give their own.
    struct Services {
        std::function<std::filesystem::path()> programDirectory;
        platform::RandomSource* random = nullptr;
    };

    explicit Form1(Services services, QWidget* parent = nullptr);

    // Runs before the window is first shown: seeds the generator, centres the
    // window and fills the text box with the chosen entry. Throws
    // platform::Failure when the entry file cannot be used.
    void Load();

    // Shows the window where it stands centred. Where the window manager was
    // asked for the frame and has not told it yet, the window shows once it
    // has, centred by that frame, or after kFramePatienceMs without an answer.
    void showCentred();
    static constexpr int kFramePatienceMs = 250;

protected:
    bool event(QEvent* event) override;

private:
    void cmdOK_Click();
    void cmdAbout_Click();
    // The window manager has told the frame it will draw.
    void frameTold();

    Services m_services;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdAbout = nullptr;
    EntryTextBox* m_text1 = nullptr;
    QLabel* m_label2 = nullptr;
    bool m_frameAsked = false;   // the window manager was asked for the frame
    bool m_showWhenTold = false; // showCentred() waits for its answer
    // Centred by its frame: before it was shown where the window system told
    // the frame beforehand, otherwise once, when the frame became known.
    bool m_placedForGood = false;
};
