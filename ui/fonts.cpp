#include "ui/fonts.h"

#include <QStringList>

namespace polvenka::ui {

void installFontSubstitutions() {
    QFont::insertSubstitutions(
        QString::fromUtf8(kFontFamily),
        QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
}

QFont uiFont(FontSize size) {
    QFont font(QString::fromUtf8(kFontFamily));
    switch (size) {
        case FontSize::Caption:
            font.setPointSizeF(12);
            break;
        case FontSize::Field:
            font.setPointSizeF(14.25);
            break;
        case FontSize::Default:
            font.setPointSizeF(9);
            break;
        case FontSize::Link:
            font.setPointSizeF(9.75);
            font.setUnderline(true);
            break;
    }
    return font;
}

}  // namespace polvenka::ui
