// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class EntryTextBox;
class FixedDialog;
class QColor;
class QFont;
class LineControl;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class Twips;
}

// The design lays every window out as a table of controls in twips. A window
// keeps its table as data, in one place, one row a control in the stored
// order, and builds its controls from it. Later rows lie over earlier ones.

struct FontRow {
    const char* face;
    double points;
    bool bold;
    bool italic = false;
};

// The values the design's windows share.
inline constexpr FontRow kWindowFont{"MS Sans Serif", 7.8, true};
inline constexpr FontRow kButtonFont{"MS Sans Serif", 7.8, false};
inline constexpr std::uint32_t kDialogGrey = 0xC0C0C0;

// Twips, measured from the top-left corner of the container's interior.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

struct TwipsPoint {
    int x;
    int y;
};

// A container with a sunken border `border` twips wide on each side.
struct PictureRow {
    TwipsRect box;
    std::uint32_t background; // #RRGGBB
    int border;
};

// A multi-line, read-only text box without a border, inside `container`.
struct TextRow {
    TwipsRect box;
    const char* initialText;
    std::uint32_t background;
    const char* container;
};

struct ButtonRow {
    TwipsRect box;
    const char* caption;
    FontRow font;
    bool isDefault = false; // the button Enter presses
};

// A label on a transparent background. One that sizes itself takes its
// caption's size at `box`'s top-left corner; the others wrap within `box`.
struct LabelRow {
    TwipsRect box;
    const char* caption;
    bool sizesItself;
    std::optional<FontRow> font = {};         // none: the window's
    std::optional<std::uint32_t> colour = {}; // none: system window text
};

// The program icon at its own size, its top-left corner at the box's.
struct ImageRow {
    TwipsRect box;
};

struct LineRow {
    TwipsPoint from;
    TwipsPoint to;
    std::uint32_t colour;
    int width; // pixels
};

using ControlKind = std::variant<PictureRow, TextRow, ButtonRow, LabelRow, ImageRow, LineRow>;

struct ControlRow {
    const char* name;
    int index; // member of a control array, or -1
    int tab;   // place in the tab order, or -1
    ControlKind kind;
};

struct WindowRow {
    const char* name;
    TwipsRect interior; // where the interior stands on the screen, and its size
    const char* caption;
    FontRow font;
    std::uint32_t background;
};

// Whether every text box's container is a row above it, so that it exists
// when the box is made. Windows check their tables with it at compile time.
constexpr bool containersComeFirst(std::span<const ControlRow> table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto* text = std::get_if<TextRow>(&table[i].kind);
        if (text == nullptr) {
            continue;
        }
        bool found = false;
        for (std::size_t j = 0; j < i; ++j) {
            found = found || (std::holds_alternative<PictureRow>(table[j].kind) &&
                              std::string_view(table[j].name) == text->container);
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

// The widget each kind of row makes.
template <class Row> struct MadeBy;
// clang-format 14 and 19 disagree on one-line structs:
// clang-format off
template <> struct MadeBy<PictureRow> { using Widget = QFrame; };
template <> struct MadeBy<TextRow> { using Widget = EntryTextBox; };
template <> struct MadeBy<ButtonRow> { using Widget = QPushButton; };
template <> struct MadeBy<LabelRow> { using Widget = QLabel; };
template <> struct MadeBy<ImageRow> { using Widget = QLabel; };
template <> struct MadeBy<LineRow> { using Widget = LineControl; };
// clang-format on

// A row of a window's table that is known, when the program is compiled, to
// be of kind `Row`.
// As above:
// clang-format off
template <class Row> struct ControlRef { std::size_t row; };
// clang-format on

// The row named `name` of kind `Row`; a name that the table lacks, or a row
// of another kind, does not compile.
template <class Row>
consteval ControlRef<Row> controlOf(std::span<const ControlRow> table, std::string_view name) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (std::string_view(table[i].name) == name && std::holds_alternative<Row>(table[i].kind)) {
            return {i};
        }
    }
    throw "the control table has no row of that name and kind";
}

// The controls that buildControls made, one for each row of the table.
class BuiltControls {
public:
    explicit BuiltControls(std::vector<QWidget*> made) : m_made(std::move(made)) {}

    template <class Row> typename MadeBy<Row>::Widget* operator[](ControlRef<Row> ref) const {
        return static_cast<typename MadeBy<Row>::Widget*>(m_made[ref.row]);
    }

private:
    std::vector<QWidget*> m_made;
};

// The design's face for `font`, or the installed face that stands in for it.
QFont fontOf(const FontRow& font);

// The contrast of two colours as WCAG 2 measures it, from 1 to 21.
double contrastRatio(const QColor& first, const QColor& second);

// `text`, the desktop's colour for text, where it reads on the design's fixed
// `background` (a contrast of at least 4.5:1); otherwise black, which reads
// on every background the design fixes. A dark theme's light text would be
// lost on the cyan panel and the grey dialog.
QColor readableOn(const QColor& text, const QColor& background);

// Applies the window's own row: object and accessible name, caption, font,
// background, a fixed dialog frame, and its interior's size and stored place
// (counted from the top-left corner of the design's screen).
void applyWindowRow(FixedDialog* window, const WindowRow& row, const platform::Twips& twips);

// Creates the controls of `table` as children of `window` in table order,
// each named after its row, chains the tab order by the Tab column, and lets
// screen readers meet them in `readingOrder` (names, "Label3(0)" for array
// members), which leaves out the copies for the eye only.
BuiltControls buildControls(QWidget* window, std::span<const ControlRow> table,
                            std::span<const char* const> readingOrder,
                            const platform::Twips& twips);
