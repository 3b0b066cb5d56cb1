/*
 * Lets Qt fall back from two faces to the substitutes listed for them, in order, and builds fonts
 * that name the original face and leave the replacing to Qt.
 */
#include "fonts.h"

#include <QStringList>

namespace platform {

void InstallFontSubstitutions() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

QFont DesignFont(const QString& face, double points, bool bold, bool italic) {
    QFont font(face);
    // Takes fractions such as 8.25, which the integer setPointSize() could not.
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    // A face from the substitution table, not fontconfig's first guess.
    font.setStyleHint(face.contains(QStringLiteral("Times")) ? QFont::Serif : QFont::SansSerif);
    return font;
}

} // namespace platform
