#include "ui/shared/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace polvenka::ui {

namespace {

QStringList substitutes() {
    return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
}

const QString& installedFamily() {
    static const QString family = chooseFamily(QFontDatabase::families());
    return family;
}

}  // namespace

QString chooseFamily(const QStringList& installed) {
    // Where two foundries make a family, the list names it "Family [Foundry]".
    const auto find = [&installed](const QString& name) {
        const QString withFoundry = name + QStringLiteral(" [");
        for (const QString& family : installed)
            if (family.compare(name, Qt::CaseInsensitive) == 0 ||
                family.startsWith(withFoundry, Qt::CaseInsensitive))
                return true;
        return false;
    };
    const QString wanted = QString::fromUtf8(kFontFamily);
    // The family is listed by its English name where the font gives that first.
    for (const QString& name : {wanted, QStringLiteral("MS PGothic")})
        if (find(name)) return name;
    for (const QString& substitute : substitutes())
        if (find(substitute)) return substitute;
    return wanted;
}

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
