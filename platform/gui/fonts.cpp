// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <algorithm>

namespace platform {

void installFontSubstitutions() {
    // Microsoft Sans Serif keeps MS Sans Serif's metrics and scales, where
    // Windows' own MS Sans Serif is a raster face of three sizes.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

namespace {

// The design's face, or the first of its substitutes that is installed; a
// face that scales before one that does not, since a raster face neither
// grows with the dpi nor has a true bold. Asking for an installed face,
// rather than for a missing one that Qt then substitutes, spares fontconfig
// an alias and fallback search for every font. Each face is looked up by
// name, as listing every installed family to find one costs more than the
// rest of this; the answer is kept, as the installed fonts do not change
// during a run.
QString installedFamily(const QString& face) {
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(face);
    if (known != resolved.constEnd()) {
        return *known;
    }
    const QStringList candidates = QStringList{face} + QFont::substitutes(face);
    QString family = face;
    // Both tests fail for a family that is not installed.
    const auto usable = [](const QString& candidate, bool scalableOnly) {
        return scalableOnly ? QFontDatabase::isSmoothlyScalable(candidate)
                            : !QFontDatabase::styles(candidate).isEmpty();
    };
    for (const bool scalableOnly : {true, false}) {
        const auto found =
            std::find_if(candidates.begin(), candidates.end(),
                         [&](const QString& candidate) { return usable(candidate, scalableOnly); });
        if (found != candidates.end()) {
            family = *found;
            break;
        }
    }
    resolved.insert(face, family);
    return family;
}

} // namespace

QFont designFont(const QString& face, double points, bool bold, bool italic) {
    QFont font(installedFamily(face));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace platform
