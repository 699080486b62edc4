#pragma once

#include <QRgb>

#include "ui/shared/twips.h"

// The About window's layout: twips relative to the containing element's client area.
namespace polvenka::ui::about_window {

constexpr const char* kCaption = "バージョン情報";
constexpr TwipRect kClientArea{0, 0, 5610, 1770};
constexpr QPoint kClientOrigin{341, 243};  // screen pixels

// In the window.
constexpr TwipRect kBackground{0, 0, 5655, 1815};  // Picture1: only its left and top edges show
// In the background panel.
constexpr TwipRect kIcon{240, 120, 495, 495};          // Picture3
constexpr TwipRect kBanner{840, 120, 4335, 495};       // Picture2
constexpr TwipRect kVersion{840, 720, 735, 255};       // Label3
constexpr TwipRect kCopyright{1680, 720, 3615, 255};   // Label2
constexpr TwipRect kSeparator{120, 1080, 5280, 15};    // Line1: one pixel high
constexpr TwipRect kLinkFrame{1080, 1200, 3135, 495};  // Frame1
constexpr TwipRect kOk{4320, 1200, 1095, 375};         // Command1
// In the link frame.
constexpr TwipRect kLink{120, 120, 2775, 255};  // Label1

constexpr QRgb kIconBackground = 0xC0C0C0;
constexpr QRgb kPanelColour = 0xFFFFFF;
constexpr QRgb kLinkColour = 0x0000FF;
constexpr QRgb kLinkHoverColour = 0xFF0000;

constexpr const char* kVersionText = "Ver 2.03";
constexpr const char* kCopyrightText = "Copyright (C) 2026 Polvenka developers";
constexpr const char* kLinkToolTip = "作者のホームページへ移動します。";

// The hand cursor's hotspot: the fingertip.
constexpr QPoint kHandHotspot{13, 9};

}  // namespace polvenka::ui::about_window
