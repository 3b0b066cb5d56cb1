// SPDX-License-Identifier: MIT
#include "platform/gui/windowsystem.h"

#include <gtest/gtest.h>

namespace {

// The title bar is used only when this reads the loaded library's version
// exactly: anything else must give no version at all.
TEST(WaylandClientVersionOf, ReadsOnlyAWholeVersionOfTheRightLibrary) {
    const struct {
        const char* name;
        const char* version;
    } cases[] = {
        {"libQt6WaylandClient.so.6.4.2", "6.4.2"},
        {"libQt6WaylandClient.so.6.10.11", "6.10.11"},
        {"libQt6WaylandClient.so.6", ""},
        {"libQt6WaylandClient.so.6.4", ""},
        {"libQt6WaylandClient.so.6.4.2.debug", ""},
        {"libQt6WaylandClient.so.6..4", ""},
        {"libQt6WaylandCompositor.so.6.4.2", ""},
        {"libQt6Gui.so.6.4.2", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::waylandClientVersionOf(c.name), c.version) << c.name;
    }
}

} // namespace
