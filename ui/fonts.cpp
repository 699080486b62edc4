#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace polvenka::ui {

namespace {

QStringList substitutes() {
    return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
}

// The family itself where it is installed, else its first installed substitute. Asking for an
// absent family by name would make Qt search fontconfig's fallbacks for it before it tries the
// substitutes, once for every size: the largest single cost of opening the window.
const QString& installedFamily() {
    static const QString family = [] {
        const QString wanted = QString::fromUtf8(kFontFamily);
        if (QFontDatabase::hasFamily(wanted)) return wanted;
        for (const QString& substitute : substitutes())
            if (QFontDatabase::hasFamily(substitute)) return substitute;
        return wanted;
    }();
    return family;
}

}  // namespace

void installFontSubstitutions() {
    QFont::insertSubstitutions(QString::fromUtf8(kFontFamily), substitutes());
}

QFont uiFont(FontSize size) {
    QFont font(installedFamily());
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
