// SPDX-License-Identifier: MIT
#include "focusrings.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QProxyStyle>
#include <QStyleOption>

namespace platform {

namespace {

// Inside the button's bevel, clear of its caption.
constexpr int kButtonInset = 3;

class FocusRingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (!(option->state & State_HasFocus)) {
            return;
        }
        if (element == CE_PushButton) {
            drawFocusRing(
                painter,
                option->rect.adjusted(kButtonInset, kButtonInset, -kButtonInset, -kButtonInset),
                option->palette.color(QPalette::ButtonText));
        }
    }
};

} // namespace

void useFocusRings() {
    // The style a desktop's theme gives (qt6ct's, say) may wrap Fusion.
    QStyle* current = QApplication::style();
    const QStyle* drawing = current;
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(drawing)) {
        drawing = proxy->baseStyle();
    }
    if (drawing->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        return; // the style has focus rings of its own
    }
    // The ring wraps the style in use, which it then owns: the application
    // deletes only a style it owns itself as it takes the new one.
    QApplication::setStyle(new FocusRingStyle(current));
}

void drawFocusRing(QPainter* painter, const QRect& area, const QColor& colour) {
    painter->save();
    // Every other pixel, as desktops have long drawn a focus rectangle.
    QPen pen(colour, 1, Qt::CustomDashLine);
    pen.setDashPattern({1, 1});
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(area.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace platform
