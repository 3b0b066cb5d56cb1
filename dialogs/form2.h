// SPDX-License-Identifier: MIT
#pragma once

#include "fixeddialog.h"

// The About window: the title, the version, three credit lines and the
// program icon in a raised frame. Cool closes it.
class Form2 : public FixedDialog {
    Q_OBJECT

public:
    explicit Form2(QWidget* parent = nullptr);

private:
    void Command1_Click();
};
