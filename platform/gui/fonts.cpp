// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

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
// an alias and fallback search for every font; the answer is kept, as the
// installed fonts do not change during a run.
QString installedFamily(const QString& face) {
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(face);
    if (known != resolved.constEnd()) {
        return *known;
    }
    const QStringList installed = QFontDatabase::families();
    const QStringList candidates = QStringList{face} + QFont::substitutes(face);
    QString family = face;
    bool found = false;
    for (const bool scalableOnly : {true, false}) {
        for (const QString& candidate : candidates) {
            if (installed.contains(candidate, Qt::CaseInsensitive) &&
                (!scalableOnly || QFontDatabase::isSmoothlyScalable(candidate))) {
                family = candidate;
                found = true;
                break;
            }
        }
        if (found) {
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
