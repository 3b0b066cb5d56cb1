// SPDX-License-Identifier: MIT
#include "controltable.h"

#include "entrytextaccessible.h"
#include "entrytextbox.h"
#include "fixeddialog.h"
#include "linecontrol.h"
#include "picturebox.h"
#include "placement.h"
#include "platform/gui/fonts.h"
#include "platform/gui/twips.h"
#include "platform/gui/windowsystem.h"
#include "programicon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextOption>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Turns table rows that describe a window and its controls, measured in twips, into Qt widgets.
// applyWindowRow() comes first: it gives the window the font and palette that buildControls() then
// copies into texts and labels. buildControls() visits the rows in table order with a ControlMaker
// and appends each widget to `made`, so that a widget and its row share one index, on which
// container lookup, icon fitting and reading order all rely. Icons get their size last, from the
// places of the finished controls.
QColor colourOf(std::uint32_t rgb) {
    // Red is the high byte of the three: 0xFF8000 gives 255, 128, 0.
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb));
}

// Changes one role in a copy of the widget's palette, so that roles set by earlier calls stay as
// they are.
void setColour(QWidget* widget, QPalette::ColorRole role, std::uint32_t rgb) {
    QPalette palette = widget->palette();
    palette.setColor(role, colourOf(rgb));
    widget->setPalette(palette);
}

// WCAG 2's relative luminance of an sRGB colour.
double luminanceOf(const QColor& colour) {
    // Undoes the sRGB curve for a channel from 0 to 1, with a straight piece near black: 0.5 comes
    // out as about 0.214.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The form in which a reading order names a control: the bare name when the index is negative,
// else for example "Label1(2)".
QString keyOf(const ControlRow& row) {
    QString key = QString::fromUtf8(row.name);
    if (row.index >= 0) {
        key += QStringLiteral("(%1)").arg(row.index);
    }
    return key;
}

// Makes one control of each kind; everything a kind needs is set here.
class ControlMaker {
public:
    // Keeps references to `twips` and `made`, so both must outlive the maker. `made` is still
    // empty here; the caller fills it between calls, and madeNamed() reads it as it grows.
    ControlMaker(QWidget* window, const platform::Twips& twips, std::vector<QWidget*>& made,
                 std::span<const ControlRow> table)
        : m_window(window), m_twips(twips), m_made(made), m_table(table) {}

    QWidget* operator()(const PictureRow& row) const {
        auto* frame = new PictureBox(m_window);
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // A thin border may round to no pixels at a low scale; it is kept at one at least.
        frame->setLineWidth(std::max(1, m_twips.x(row.border)));
        frame->setGeometry(rectOf(row.box));
        frame->setAutoFillBackground(true);
        setColour(frame, QPalette::Window, row.background);
        // Said with its role: "Entry panel".
        frame->setAccessibleName(QStringLiteral("Entry"));
        return frame;
    }

    QWidget* operator()(const TextRow& row) const {
        auto* holder = madeNamed(row.container);
        // Before the box exists, so that screen readers never meet Qt's own
        // interface for it.
        installEntryTextAccessible();
        auto* text = new EntryTextBox(holder);
        text->setFrameShape(QFrame::NoFrame);
        text->setReadOnly(true);
        // Must follow setReadOnly(), which sets interaction flags of its own and would replace
        // these.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // With no horizontal scroll bar, a word wider than the box has to break inside itself or
        // its end could not be reached.
        text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        text->setTabChangesFocus(true);
        text->setPlainText(QString::fromUtf8(row.initialText));
        // Inside its container, places count from within the border.
        const int border = borderOf(row.container);
        // The border is added in twips, before rounding to pixels: a left of 120 in a container
        // with a border of 30 is converted as 150.
        text->setGeometry(
            rectOf({row.box.left + border, row.box.top + border, row.box.width, row.box.height}));
        // Set before the tab stops below, which are measured in this font.
        text->setFont(m_window->font());
        text->setAutoFillBackground(true);
        setColour(text, QPalette::Window, row.background);
        // The text area is filled with Base, the rest of the widget with Window, so both take the
        // row's colour.
        setColour(text, QPalette::Base, row.background);
        // System window text on the box's own background, where it can be read.
        setColour(
            text, QPalette::Text,
            readableOn(m_window->palette().color(QPalette::WindowText), colourOf(row.background))
                .rgb());
        // Tab stops every eight average characters, as in a classic text box.
        text->setTabStopDistance(8 * text->fontMetrics().averageCharWidth());
        text->setAccessibleName(QStringLiteral("Entry"));
        text->verticalScrollBar()->setAccessibleName(QStringLiteral("Entry scroll bar"));
        return text;
    }

    QWidget* operator()(const ButtonRow& row) const {
        auto* button = new QPushButton(QString::fromUtf8(row.caption), m_window);
        button->setDefault(row.isDefault);
        button->setFont(fontOf(row.font));
        button->setGeometry(rectOf(row.box));
        return button;
    }

    QWidget* operator()(const LabelRow& row) const {
        auto* label = new QLabel(QString::fromUtf8(row.caption), m_window);
        // Left to itself, QLabel would guess the format and could read a caption with tags as rich
        // text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(row.font ? fontOf(*row.font) : m_window->font());
        // A colour given in the row is used as it stands, without the contrast check.
        if (row.colour) {
            setColour(label, QPalette::WindowText, *row.colour);
        } else {
            // System window text on the window's fixed background.
            setColour(label, QPalette::WindowText,
                      readableOn(m_window->palette().color(QPalette::WindowText),
                                 m_window->palette().color(QPalette::Window))
                          .rgb());
        }
        if (row.sizesItself) {
            label->move(rectOf(row.box).topLeft());
            // Needs the caption and font already set, and gives fitIcons() the label's real
            // extent.
            label->adjustSize();
        } else {
            label->setWordWrap(true);
            label->setGeometry(rectOf(row.box));
        }
        return label;
    }

    QWidget* operator()(const ImageRow& row) const {
        auto* image = new QLabel(m_window);
        image->move(rectOf(row.box).topLeft());
        image->setAccessibleName(QString::fromUtf8(kProgramIconName));
        return image; // its picture comes once every control stands, see fitIcons()
    }

    QWidget* operator()(const LineRow& row) const {
        // Both ends are converted from twips, while the row's width is passed on unconverted.
        const QLine line(m_twips.point(row.from.x, row.from.y), m_twips.point(row.to.x, row.to.y));
        return new LineControl(line, colourOf(row.colour), row.width, m_window);
    }

private:
    QRect rectOf(const TwipsRect& box) const {
        return m_twips.rect(box.left, box.top, box.width, box.height);
    }
    // The border, in twips, of the first picture row with this name, or 0 when there is none,
    // which leaves the places inside unshifted.
    int borderOf(const char* name) const {
        for (const ControlRow& row : m_table) {
            if (const auto* picture = std::get_if<PictureRow>(&row.kind);
                picture != nullptr && qstrcmp(row.name, name) == 0) {
                return picture->border;
            }
        }
        return 0;
    }
    QWidget* madeNamed(const char* name) const {
        // Runs over the widgets made so far, not the whole table, so a container must stand above
        // what it holds. The index is ignored: the first row of that name wins.
        for (std::size_t i = 0; i < m_made.size(); ++i) {
            if (qstrcmp(m_table[i].name, name) == 0) {
                return m_made[i];
            }
        }
        qFatal("control table: %s is not above the controls it holds", name);
    }

    QWidget* m_window;
    const platform::Twips& m_twips;
    std::vector<QWidget*>& m_made;
    std::span<const ControlRow> m_table;
};

// The icon at the largest whole enlargement, at least 1, that keeps it clear
// of every other control, so that it never covers the heading or its frame
// whatever the screen's scale.
void fitIcons(QWidget* window, std::span<const ControlRow> table,
              const std::vector<QWidget*>& made) {
    const QScreen* screen = designScreen();
    const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!std::holds_alternative<ImageRow>(table[i].kind)) {
            continue;
        }
        auto* image = static_cast<QLabel*>(made[i]);
        // The size the pixmap of `factor` will have, without making it.
        const QSize icon = programIconImage().size();
        const auto clear = [&](int factor) {
            // The icon's pixels are divided by the screen's ratio to compare with widget geometry:
            // 32 pixels at factor 3 and ratio 1.5 cover 64 units.
            const QRect covers(image->pos(), (QSizeF(icon * factor) / ratio).toSize());
            return std::none_of(made.begin(), made.end(), [&](const QWidget* other) {
                // Only direct children of the window count, because geometry() is relative to the
                // parent; a text box is covered by its container's own rectangle.
                return other != image && other->parentWidget() == window &&
                       other->geometry().intersects(covers);
            });
        };
        // Factor 1 is taken untested. The growth ends when the next size would meet another
        // control, so one has to stand to the right of the image or below it.
        int factor = 1;
        while (clear(factor + 1)) {
            ++factor;
        }
        const QPixmap pixmap = programIconPixmap(ratio, factor);
        image->setPixmap(pixmap);
        image->resize(pixmap.deviceIndependentSize().toSize());
    }
}

} // namespace

QFont fontOf(const FontRow& font) {
    return platform::designFont(QString::fromUtf8(font.face), font.points, font.bold, font.italic);
}

// The order of the colours does not matter. The result runs from 1 for equal luminance to 21 for
// black and white, 1.05 / 0.05; the added 0.05 also keeps the divisor above zero.
double contrastRatio(const QColor& first, const QColor& second) {
    const double a = luminanceOf(first);
    const double b = luminanceOf(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Keeps the text colour from a ratio of 4.5 up, else gives black: white on white has a ratio of 1
// and becomes black.
QColor readableOn(const QColor& text, const QColor& background) {
    return contrastRatio(text, background) >= 4.5 ? text : QColor(Qt::black);
}

void applyWindowRow(FixedDialog* window, const WindowRow& row, const platform::Twips& twips) {
    window->setObjectName(QString::fromUtf8(row.name));
    window->setWindowTitle(QString::fromUtf8(row.caption));
    window->setAccessibleName(window->windowTitle());
    window->setFont(fontOf(row.font));
    setColour(window, QPalette::Window, row.background);
    // A fixed dialog frame: title bar, system menu and close box, nothing else;
    // on Windows a thin border without sizing cursors, as a fixed size has.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    QRect interior =
        twips.rect(row.interior.left, row.interior.top, row.interior.width, row.interior.height);
    if (const QScreen* screen = designScreen()) {
        // Row places count from the design screen's corner: with that corner at x = 1920, a left
        // of 100 pixels becomes 2020.
        interior.translate(screen->geometry().topLeft());
    }
    window->setFixedSize(interior.size());
    // The stored rectangle is the interior; the frame comes on top of it.
    window->setGeometry(interior);
    // windowHandle() is null until the native window exists, and the calls below use it.
    window->makeNativeWindow();
    if (QScreen* screen = designScreen()) {
        window->windowHandle()->setScreen(screen);
    }
    platform::allowOnlyMoveAndClose(window->windowHandle());
}

BuiltControls buildControls(QWidget* window, std::span<const ControlRow> table,
                            std::span<const char* const> readingOrder,
                            const platform::Twips& twips) {
    std::vector<QWidget*> made;
    std::vector<std::pair<int, QWidget*>> tabOrder;
    const ControlMaker maker(window, twips, made, table);
    for (const ControlRow& row : table) {
        QWidget* widget = std::visit(maker, row.kind);
        widget->setObjectName(QString::fromUtf8(row.name));
        if (row.index >= 0) {
            // Controls of one array share their object name; this property tells them apart.
            widget->setProperty("index", row.index);
        }
        // A negative tab number, or a widget that takes no focus, stays out of the tab chain.
        if (row.tab >= 0 && widget->focusPolicy() != Qt::NoFocus) {
            tabOrder.emplace_back(row.tab, widget);
        }
        // Once for each row and only after its widget is made, or the indexes of `made` and
        // `table` would drift apart.
        made.push_back(widget);
    }
    fitIcons(window, table, made);

    // The sort is not stable, so rows with equal tab numbers may come out in either order.
    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each call puts the second widget after the first, so the links must be made in ascending
    // order: tabs 0, 1, 2 give 0-1, then 1-2. With fewer than two widgets nothing is done.
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    }

    if (auto* dialog = qobject_cast<FixedDialog*>(window)) {
        std::vector<QWidget*> order;
        // The result follows the order of the keys, not of the table; a key that matches no row
        // adds nothing.
        for (const char* key : readingOrder) {
            for (std::size_t i = 0; i < table.size(); ++i) {
                if (keyOf(table[i]) == QLatin1String(key)) {
                    order.push_back(made[i]);
                }
            }
        }
        dialog->setReadingOrder(std::move(order));
    }
    return BuiltControls(std::move(made));
}
