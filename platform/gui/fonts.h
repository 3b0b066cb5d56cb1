// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

namespace platform {

// Maps the design's faces, absent from most Linux desktops, to faces with the
// same metrics, with DejaVu behind them. Call once, before any window is made.
void installFontSubstitutions();

// A font by face, fractional point size and style, as the design gives it.
QFont designFont(const QString& face, double points, bool bold, bool italic = false);

} // namespace platform
