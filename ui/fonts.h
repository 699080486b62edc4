#pragma once

#include <QFont>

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

QFont uiFont(FontSize size);

}  // namespace polvenka::ui
