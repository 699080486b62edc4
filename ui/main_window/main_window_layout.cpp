#include "ui/main_window/main_window_layout.h"

namespace polvenka::ui::main_window {

namespace {

constexpr int kRowPitch = 480;
constexpr TwipRect button(int y) { return {5520, y, 1215, 375}; }

}  // namespace

TwipRect captionRect(const RowLayout& r) {
    return {240, 240 + kRowPitch * r.row, r.captionWidth, 255};
}
TwipRect fieldRect(const RowLayout& r) { return {1680, 120 + kRowPitch * r.row, 2175, 375}; }
TwipRect unitRect(const RowLayout& r) { return {3960, 240 + kRowPitch * r.row, 375, 255}; }

const char* buttonCaption(ButtonRole role) {
    switch (role) {
        case ButtonRole::Exit:
            return "終了";
        case ButtonRole::Clear:
            return "消去";
        case ButtonRole::Execute:
            break;
    }
    return "実行";
}

const char* buttonToolTip(ButtonRole role) {
    switch (role) {
        case ButtonRole::Exit:
            return "プログラムを終了します。";
        case ButtonRole::Clear:
            return "データを全て消去します。";
        case ButtonRole::Execute:
            break;
    }
    return "計算を実行します。";
}

// clang-format off
const std::array<PageLayout, 2> kPages{{
    {"借入額→返済額",
     {{{"Line1", 0, true}, {"Line2", 15, false}}},
     {{{"Picture1", nullptr, {120, 400, 7090, 4500}, 0x008080, 0, Border::Sunken,
        "借入額→返済額を求めることが出来ます。"},
       {"Picture11", "Picture1", {120, 120, 4935, 4215}, 0xC0C000, 0, Border::None, nullptr},
       {"Picture2", "Picture11", {120, 120, 4695, 2055}, 0x8080FF, 0xFF0000, Border::None, nullptr},
       {"Picture4", "Picture11", {120, 2280, 4695, 1095}, 0xFF8080, 0x000000, Border::None, nullptr},
       {"Picture7", "Picture11", {120, 3480, 4695, 615}, 0xFF8080, 0x000000, Border::None, nullptr}}},
     {{{"Picture2", 0, "借入額", 975, "txtMoney", FieldKind::Amount, "円", "借入額を入力して下さい。"},
       {"Picture2", 1, "内、賞与", 975, "txtMoneyB", FieldKind::Amount, "円",
        "借入額の内、賞与返済部分を入力して下さい。"},
       {"Picture2", 2, "期間", 975, "txtYear", FieldKind::Years, "年", "期間を入力して下さい。"},
       {"Picture2", 3, "利率", 975, "txtRate", FieldKind::Rate, "％", "利率を入力して下さい。"},
       {"Picture4", 0, "毎月返済額", 1215, "hensaigaku", FieldKind::Result, "円",
        "毎月返済額を表示します。"},
       {"Picture4", 1, "賞与増額分", 1215, "hensaigakuB", FieldKind::Result, "円",
        "賞与増額分を表示します。"},
       {"Picture7", 0, "返済総額", 1095, "hensaigakuS", FieldKind::Result, "円",
        "返済総額を表示します。"}}},
     {{{"Command3", ButtonRole::Exit, button(2520)},
       {"Command2", ButtonRole::Clear, button(3120)},
       {"Command1", ButtonRole::Execute, button(3720)}}}},
    {"返済額→借入額",
     {{{"Line3", 0, true}, {"Line4", 15, false}}},
     {{{"Picture3", nullptr, {120, 400, 7090, 4500}, 0x008080, 0, Border::Sunken,
        "返済額→借入額を求めることが出来ます。"},
       {"Picture9", "Picture3", {120, 120, 4935, 4215}, 0xC0C000, 0, Border::None, nullptr},
       {"Picture5", "Picture9", {120, 120, 4695, 2055}, 0xFF8080, 0x000000, Border::None, nullptr},
       {"Picture6", "Picture9", {120, 2280, 4695, 1095}, 0x8080FF, 0xFF0000, Border::None, nullptr},
       {"Picture8", "Picture9", {120, 3480, 4695, 615}, 0xFF8080, 0x000000, Border::None, nullptr}}},
     {{{"Picture5", 0, "毎月返済額", 1215, "txtMoney3", FieldKind::Amount, "円",
        "毎月返済額を入力して下さい。"},
       {"Picture5", 1, "賞与増額分", 1215, "txtMoneyB3", FieldKind::Amount, "円",
        "賞与増額分を入力して下さい。"},
       {"Picture5", 2, "期間", 615, "txtYear3", FieldKind::Years, "年", "期間を入力して下さい。"},
       {"Picture5", 3, "利率", 975, "txtRate3", FieldKind::Rate, "％", "利率を入力して下さい。"},
       {"Picture6", 0, "借入額", 975, "hensaigaku3", FieldKind::Result, "円", "借入額を表示します。"},
       {"Picture6", 1, "内、賞与", 1095, "hensaigakuB3", FieldKind::Result, "円",
        "借入額の内、賞与返済部分を表示します。"},
       {"Picture8", 0, "返済総額", 1095, "hensaigakuS3", FieldKind::Result, "円",
        "返済総額を表示します。"}}},
     {{{"Command9", ButtonRole::Exit, button(2520)},
       {"Command8", ButtonRole::Clear, button(3120)},
       {"Command7", ButtonRole::Execute, button(3720)}}}},
}};
// clang-format on

}  // namespace polvenka::ui::main_window
