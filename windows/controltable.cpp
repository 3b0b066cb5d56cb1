/*
 * Turns a window's table of twips into live Qt widgets. A caller applies the window's own settings
 * first, then builds its controls, because rows without a font or text colour of their own take
 * them from the window at that moment. Each row is converted to pixels, made into a widget under
 * its parent, named, and then given its font, colours and sizing. Qt's parent ownership deletes
 * the controls along with the window.
 */
#include "controltable.h"

#include "entrytextbox.h"
#include "linecontrol.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "programicon.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextOption>
#include <algorithm>
#include <vector>

namespace {

// Takes both a table's plain RRGGBB and a QRgb that already carries alpha bits, as the text box
// colour does; either comes out opaque.
QColor colourOf(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb));
}

// Changes one role in a copy of the widget's current palette, so successive calls add up instead
// of undoing each other.
void setRole(QWidget* widget, QPalette::ColorRole role, std::uint32_t rgb) {
    QPalette palette = widget->palette();
    palette.setColor(role, colourOf(rgb));
    widget->setPalette(palette);
}

// `rect` is in pixels within `parent`. For a line only its top left corner counts, as the
// container's offset.
QWidget* makeWidget(const ControlSpec& row, QWidget* parent, const QRect& rect,
                    const platform::Twips& twips) {
    switch (row.kind) {
    case ControlKind::Picture: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // A border that converts to 0 pixels still gets an edge one pixel wide.
        frame->setLineWidth(std::max(1, twips.x(row.border)));
        frame->setGeometry(rect);
        return frame;
    }
    case ControlKind::Text: {
        auto* text = new EntryTextBox(parent);
        text->setFrameShape(QFrame::NoFrame);
        text->setReadOnly(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        text->setTabChangesFocus(true);
        text->setPlainText(QString::fromUtf8(row.caption));
        text->setGeometry(rect);
        return text;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(QString::fromUtf8(row.caption), parent);
        button->setDefault(row.isDefault);
        button->setGeometry(rect);
        return button;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(QString::fromUtf8(row.caption), parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(rect);
        return label;
    }
    case ControlKind::Image: {
        auto* image = new QLabel(parent);
        const QScreen* screen = parent->screen();
        const QPixmap pixmap = ProgramIconPixmap(screen ? screen->devicePixelRatio() : 1.0);
        image->setPixmap(pixmap);
        // At its own size, not the box's: the box only places it.
        image->setGeometry(QRect(rect.topLeft(), pixmap.deviceIndependentSize().toSize()));
        return image;
    }
    case ControlKind::Line: {
        // For a line, width and height hold the second end point, not a size: 100, 200, 100, 900
        // is a vertical line from (100, 200) to (100, 900).
        const QLine line(twips.point(row.left, row.top), twips.point(row.width, row.height));
        return new LineControl(line.translated(rect.topLeft()), colourOf(row.colour.value_or(0)),
                               row.lineWidth, parent);
    }
    }
    return nullptr;
}

} // namespace

// "Label1" with index 0 gives "Label1(0)"; with -1 it stays "Label1".
QString ControlKey(const char* name, int index) {
    QString key = QString::fromUtf8(name);
    if (index >= 0) {
        key += QStringLiteral("(%1)").arg(index);
    }
    return key;
}

// Without a face the fallback is returned whole, and the row's points, bold and italic are
// ignored.
QFont FontFor(const FontSpec& spec, const QFont& fallback) {
    if (spec.face == nullptr) {
        return fallback;
    }
    return platform::DesignFont(QString::fromUtf8(spec.face), spec.points, spec.bold, spec.italic);
}

// Call this before showing the window, since changing window flags hides a visible widget.
void ApplyWindowSpec(QWidget* window, const WindowSpec& spec, const platform::Twips& twips) {
    window->setObjectName(QString::fromUtf8(spec.name));
    window->setWindowTitle(QString::fromUtf8(spec.caption));
    window->setFont(FontFor(spec.font, window->font()));
    setRole(window, QPalette::Window, spec.background);
    // A fixed dialog frame: title bar, system menu and close box, nothing else.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const QRect interior = twips.rect(spec.left, spec.top, spec.width, spec.height);
    window->setFixedSize(interior.size());
    // The stored rectangle is the interior; the frame comes on top of it.
    window->setGeometry(interior);
}

// A container's row must come before the rows it holds: the parent is looked up among the controls
// already made.
void BuildControls(QWidget* window, std::span<const ControlSpec> table,
                   const platform::Twips& twips) {
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlSpec& row : table) {
        QWidget* parent = window;
        int offsetX = 0;
        int offsetY = 0;
        if (row.container != nullptr) {
            parent = window->findChild<QWidget*>(QString::fromUtf8(row.container));
            Q_ASSERT(parent != nullptr);
            // Inside a container, places count from within its border.
            const auto holder = std::find_if(table.begin(), table.end(), [&](const ControlSpec& r) {
                return qstrcmp(r.name, row.container) == 0;
            });
            // Still in twips, added before conversion: a border of 30 and a left of 60 place the
            // control at 90.
            offsetX = offsetY = holder->border;
        }
        const bool isLine = row.kind == ControlKind::Line;
        const QRect rect =
            isLine ? QRect(twips.point(offsetX, offsetY), QSize())
                   : twips.rect(offsetX + row.left, offsetY + row.top, row.width, row.height);
        QWidget* widget = makeWidget(row, parent, rect, twips);
        widget->setObjectName(QString::fromUtf8(row.name));
        if (row.index >= 0) {
            widget->setProperty("index", row.index);
        }
        // Set before the sizing and tab stops below, which measure with this font.
        widget->setFont(FontFor(row.font, parent->font()));
        if (row.background) {
            widget->setAutoFillBackground(true);
            // Labels paint their background from Window, text boxes from Base, so both are set.
            setRole(widget, QPalette::Window, *row.background);
            setRole(widget, QPalette::Base, *row.background);
        }
        if (row.colour && !isLine) {
            setRole(widget, QPalette::WindowText, *row.colour);
            setRole(widget, QPalette::Text, *row.colour);
        }
        // An autosized label keeps its position but drops the table's width and height; other
        // labels wrap within them.
        if (row.kind == ControlKind::Label && row.autoSize) {
            widget->adjustSize();
        } else if (row.kind == ControlKind::Label) {
            static_cast<QLabel*>(widget)->setWordWrap(true);
        }
        // Runs after the row's colour is applied, so it wins over that colour for the text.
        if (row.kind == ControlKind::Text) {
            // System window text on the text box's own background.
            setRole(widget, QPalette::Text, window->palette().color(QPalette::WindowText).rgb());
            // Tab stops every eight average characters, as in a classic text box.
            static_cast<QPlainTextEdit*>(widget)->setTabStopDistance(
                8 * widget->fontMetrics().averageCharWidth());
        }
        // A tab number on a control that takes no focus, such as a plain label, is ignored.
        if (row.tab >= 0 && widget->focusPolicy() != Qt::NoFocus) {
            tabOrder.emplace_back(row.tab, widget);
        }
    }
    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Links neighbours in pairs: tabs 2, 0, 1 sort to 0, 1, 2 and give the links 0 to 1 and 1 to
    // 2. With fewer than two entries nothing is linked.
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    }
}
