// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace platform {

void installFontSubstitutions() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

namespace {

// The design's face, or the first of its substitutes that is installed.
// Asking for an installed face, rather than for a missing one that Qt then
// substitutes, spares fontconfig an alias and fallback search for every font;
// the answer is kept, as the installed fonts do not change during a run.
QString installedFamily(const QString& face) {
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(face);
    if (known != resolved.constEnd()) {
        return *known;
    }
    const QStringList installed = QFontDatabase::families();
    QString family = face;
    if (!installed.contains(face, Qt::CaseInsensitive)) {
        for (const QString& substitute : QFont::substitutes(face)) {
            if (installed.contains(substitute, Qt::CaseInsensitive)) {
                family = substitute;
                break;
            }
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
