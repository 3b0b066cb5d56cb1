// SPDX-License-Identifier: MIT
#pragma once

class QPainter;
class QRect;
class QColor;

namespace platform {

// Where the application's style shows the keyboard focus on a button only as
// it shows the default button (Fusion's one blue outline for both), makes it
// draw a focus ring too: a dotted line inside the focused button, in its text
// colour, which reads on its face in light and dark palettes alike. Call once
// the application object exists, before any window is made.
void useFocusRings();

// Draws the focus ring around `area` (inside it) in `colour`, as the
// buttons have it.
void drawFocusRing(QPainter* painter, const QRect& area, const QColor& colour);

} // namespace platform
