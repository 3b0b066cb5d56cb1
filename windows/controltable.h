#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

class QWidget;

namespace platform {
class Twips;
}

// The design lays every window out as a table of controls in twips. A window
// keeps its table as data, in one place, and builds its controls from it.

struct FontSpec {
    const char* face = nullptr; // nullptr: the window's own font
    double points = 0;
    bool bold = false;
    bool italic = false;
};

enum class ControlKind { Picture, Text, Button, Label, Image, Line };

struct ControlSpec {
    const char* name;
    int index = -1; // member of a control array, or -1
    ControlKind kind;
    // A rectangle's left, top, width and height; for a line its two end points
    // (x1, y1) and (x2, y2). Twips, from the container's interior.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int tab = -1; // place in the tab order, or -1
    const char* caption = nullptr;
    FontSpec font = {};
    std::optional<std::uint32_t> colour = {};     // #RRGGBB; none: system window text
    std::optional<std::uint32_t> background = {}; // none: transparent
    int lineWidth = 1;                            // lines, in pixels
    int border = 0;                               // a sunken edge, twips on each side
    const char* container = nullptr;              // the control that holds this one
    bool autoSize = false;                        // a label that sizes itself to its caption
    bool isDefault = false;                       // the button Enter presses
};

struct WindowSpec {
    const char* name;
    int left;
    int top;
    int width; // the interior, twips
    int height;
    const char* caption;
    FontSpec font;
    std::uint32_t background;
};

// Applies the window's own settings (name, caption, font, background, fixed
// interior size and stored position) to `window`.
void ApplyWindowSpec(QWidget* window, const WindowSpec& spec, const platform::Twips& twips);

// Creates the controls of `table` as children of `window` in table order,
// each named after its row, and chains the tab order by the Tab column.
void BuildControls(QWidget* window, std::span<const ControlSpec> table,
                   const platform::Twips& twips);

// The table's name for a control: its name, and its index for array members.
QString ControlKey(const char* name, int index = -1);

// The font a row asks for, with `fallback` standing for the window's font.
QFont FontFor(const FontSpec& spec, const QFont& fallback);
