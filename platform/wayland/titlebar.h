// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>
#include <QtWaylandClient/private/qwaylandabstractdecoration_p.h>

namespace platform::wayland {

// The frame a Wayland compositor without frames of its own gets for the
// program's windows: a raised border and a title bar with the window's icon,
// its caption and a close box, and nothing for minimising, maximising or
// resizing, since every window of the program is a fixed dialog.
class TitleBar : public QtWaylandClient::QWaylandAbstractDecoration {
    Q_OBJECT
public:
    TitleBar() = default;

    QMargins margins(MarginsType marginsType = Full) const override;
    bool handleMouse(QtWaylandClient::QWaylandInputDevice* inputDevice, const QPointF& local,
                     const QPointF& global, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers) override;
    bool handleTouch(QtWaylandClient::QWaylandInputDevice* inputDevice, const QPointF& local,
                     const QPointF& global, QEventPoint::State state,
                     Qt::KeyboardModifiers modifiers) override;

protected:
    void paint(QPaintDevice* device) override;

private:
    QRectF closeBoxRect() const;
    QRectF iconRect() const;
    QRectF captionRect() const;

    bool m_closeBoxDown = false;
};

} // namespace platform::wayland
