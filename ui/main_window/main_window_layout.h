#pragma once

#include <QRgb>
#include <array>

#include "ui/shared/twips.h"

// The main window's layout as the form designer left it: positions in twips relative to the
// containing element's client area, colours as RGB.
namespace polvenka::ui::main_window {

constexpr TwipRect kClientArea{0, 0, 7320, 5010};
constexpr QPoint kClientOrigin{276, 255};  // screen pixels
constexpr TwipRect kTabControl{0, 0, 7335, 5020};
constexpr int kTabHeight = 20;  // pixels: 520 hundredths of a millimetre
constexpr int kRuleRight = 7440;
constexpr QRgb kFormBackground = 0xC0C0C0;
constexpr QRgb kResultBackground = 0xFFFFC0;
constexpr QRgb kExecuteFace = 0xFFFFC0;

constexpr const char* kCaption = "Polvenka";
constexpr const char* kInfoCaption = "バージョン情報";

enum class Border { None, Sunken };

struct PanelLayout {
    const char* name;
    const char* container;  // nullptr: the tab page
    TwipRect rect;
    QRgb colour;
    QRgb textColour;  // of the captions and units a group holds
    Border border;
    const char* toolTip;
};

enum class FieldKind { Amount, Years, Rate, Result };

// Row k of a group: caption, field and unit at offsets fixed by k.
struct RowLayout {
    const char* group;
    int row;
    const char* caption;
    int captionWidth;
    const char* field;
    FieldKind kind;
    const char* unit;
    const char* toolTip;
};

TwipRect captionRect(const RowLayout& row);
TwipRect fieldRect(const RowLayout& row);
TwipRect unitRect(const RowLayout& row);

enum class ButtonRole { Exit, Clear, Execute };

struct ButtonLayout {
    const char* name;
    ButtonRole role;
    TwipRect rect;  // in the page panel
};

const char* buttonCaption(ButtonRole role);
const char* buttonToolTip(ButtonRole role);

struct RuleLayout {
    const char* name;
    int y;        // twips
    bool shadow;  // button-shadow colour, else button-highlight
};

struct PageLayout {
    const char* caption;
    std::array<RuleLayout, 2> rules;
    std::array<PanelLayout, 5> panels;  // the page panel first, each container before its contents
    std::array<RowLayout, 7> rows;      // the four entries first, in tab order
    std::array<ButtonLayout, 3> buttons;
};

extern const std::array<PageLayout, 2> kPages;

}  // namespace polvenka::ui::main_window
