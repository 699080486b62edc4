#pragma once

#include <QFont>
#include <QStringList>

namespace polvenka::ui {

// Every font the windows set is this family at one of three sizes.
inline constexpr const char* kFontFamily = "ＭＳ Ｐゴシック";

enum class FontSize {
    Caption,  // 12 pt: captions, units, buttons, tabs
    Field,    // 14.25 pt: entry boxes and result labels
    Link,     // 9.75 pt: the About window's link
    Default,  // 9 pt: the toolkit's default, where no font is set
};

// Maps the family to Japanese faces that Debian ships: IPA P Gothic follows its metrics, Noto
// Sans CJK JP is the fallback. Call once before the first window is built.
void installFontSubstitutions();

// The face the windows use, from the installed families (as QFontDatabase::families() lists
// them): the family itself, else its first installed substitute. Only the list is searched:
// asking fontconfig about a family runs its substitution rules, and for an absent family its
// whole fallback search, once for every name asked.
QString chooseFamily(const QStringList& installed);

QFont uiFont(FontSize size);

}  // namespace polvenka::ui
