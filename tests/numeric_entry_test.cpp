#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/entry_replay.h"

namespace polvenka {
namespace {

// One user action and what the box shows after it.
struct Step {
    enum class Action { Type, Backspace, Delete, Select, Caret, Paste } action;
    std::u16string typed;  // the character typed, or the text pasted
    int start = 0;         // caret position, or selection start
    int length = 0;        // selection length
    std::u16string text;
    int caret;
};

Step type(char16_t c, std::u16string text, int caret) {
    return {Step::Action::Type, std::u16string(1, c), 0, 0, std::move(text), caret};
}
Step backspace(std::u16string text, int caret) {
    return {Step::Action::Backspace, {}, 0, 0, std::move(text), caret};
}
Step pressDelete(std::u16string text, int caret) {
    return {Step::Action::Delete, {}, 0, 0, std::move(text), caret};
}
Step caretAt(int position, std::u16string text) {
    return {Step::Action::Caret, {}, position, 0, text, position};
}
Step select(int start, int length, std::u16string text) {
    return {Step::Action::Select, {}, start, length, text, start + length};
}
Step paste(std::u16string pasted, std::u16string text, int caret) {
    return {Step::Action::Paste, std::move(pasted), 0, 0, std::move(text), caret};
}
// Each character of a text typed in turn, with the box ending as given.
std::vector<Step> typeAll(const std::u16string& keys, const std::u16string& text) {
    std::vector<Step> steps;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        steps.push_back({Step::Action::Type, std::u16string(1, keys[i]), 0, 0, {}, -1});
    steps.push_back(type(keys.back(), text, static_cast<int>(text.size())));
    return steps;
}
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Scenario {
    const char* name;
    EntryKind kind;
    std::vector<Step> steps;
    friend void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }
};

std::string narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

class NumericEntryTest : public testing::TestWithParam<Scenario> {};

TEST_P(NumericEntryTest, ReplaysWithTextAndCaretAfterEachStep) {
    EntryReplay box(GetParam().kind);
    int index = 0;
    for (const Step& step : GetParam().steps) {
        switch (step.action) {
            case Step::Action::Type:
                box.type(step.typed[0]);
                break;
            case Step::Action::Backspace:
                box.backspace();
                break;
            case Step::Action::Delete:
                box.pressDelete();
                break;
            case Step::Action::Select:
                box.select(step.start, step.length);
                break;
            case Step::Action::Caret:
                box.setCaret(step.start);
                break;
            case Step::Action::Paste:
                box.paste(step.typed);
                break;
        }
        ++index;
        if (step.caret < 0) continue;  // an intermediate key of typeAll
        EXPECT_EQ(narrow(box.text()), narrow(step.text)) << "after step " << index;
        EXPECT_EQ(box.text(), step.text) << "after step " << index;
        EXPECT_EQ(box.caret(), step.caret) << "after step " << index;
    }
}

const std::u16string kFull = u"9,999,999,999";

INSTANTIATE_TEST_SUITE_P(
    Typing, NumericEntryTest,
    testing::Values(
        Scenario{
            "amount_regroups_as_digits_arrive",
            EntryKind::Amount,
            {type('1', u"1", 1), type('2', u"12", 2), type('3', u"123", 3), type('4', u"1,234", 5),
             type('5', u"12,345", 6), type('6', u"123,456", 7), type('7', u"1,234,567", 9)}},
        Scenario{"leading_zero_never_stays",
                 EntryKind::Amount,
                 {type('0', u"", 0), type('0', u"", 0), type('5', u"5", 1), type('0', u"50", 2)}},
        Scenario{"years_one_to_99",
                 EntryKind::Years,
                 {type('0', u"", 0), type('3', u"3", 1), type('5', u"35", 2), type('7', u"35", 2),
                  select(0, 1, u"35"), type('9', u"95", 2)}},
        Scenario{"backspace_in_the_middle", EntryKind::Amount,
                 typeAll(u"1234567", u"1,234,567") +
                     std::vector<Step>{caretAt(5, u"1,234,567"), backspace(u"123,567", 7)}},
        Scenario{"backspace_after_separator_puts_it_back", EntryKind::Amount,
                 typeAll(u"1234567", u"1,234,567") +
                     std::vector<Step>{caretAt(2, u"1,234,567"), backspace(u"1,234,567", 9)}},
        Scenario{"backspace_to_empty",
                 EntryKind::Amount,
                 {type('1', u"1", 1), type('2', u"12", 2), backspace(u"1", 1), backspace(u"", 0),
                  backspace(u"", 0)}},
        Scenario{"full_box_and_the_separator_trick", EntryKind::Amount,
                 typeAll(u"999999999", u"999,999,999") +
                     std::vector<Step>{
                         type('9', kFull, 13), type('9', kFull, 13), caretAt(0, kFull),
                         type('9', kFull, 0), select(1, 1, kFull), type('9', u"99,999,999,999", 14),
                         type('9', u"99,999,999,999", 14), select(0, 1, u"99,999,999,999"),
                         type('1', u"99,999,999,999", 1)}},
        Scenario{
            "delete_empties_wherever_the_caret", EntryKind::Amount,
            typeAll(u"12345", u"12,345") +
                std::vector<Step>{caretAt(2, u"12,345"), pressDelete(u"", 0), pressDelete(u"", 0),
                                  type('7', u"7", 1), caretAt(0, u"7"), pressDelete(u"", 0)}},
        Scenario{
            "delete_empties_a_selection_and_rate_boxes_too", EntryKind::Rate,
            typeAll(u"2.5", u"2.5") + std::vector<Step>{select(0, 1, u"2.5"), pressDelete(u"", 0)}},
        Scenario{"rate_as_typed", EntryKind::Rate, typeAll(u"2.5", u"2.5")},
        Scenario{"rate_small", EntryKind::Rate, typeAll(u"0.05", u"0.05")},
        Scenario{"rate_hundred", EntryKind::Rate, typeAll(u"100", u"100")},
        Scenario{"rate_several_points", EntryKind::Rate, typeAll(u"1.2.3", u"1.2.3")},
        Scenario{"rate_six_characters", EntryKind::Rate, typeAll(u"12.34567", u"12.345")},
        Scenario{"rate_not_regrouped", EntryKind::Rate, typeAll(u"0001234", u"000123")},
        Scenario{"amount_discards_all_but_digits", EntryKind::Amount,
                 typeAll(u"1a -,.\r\x03\x16\x18\x1a"
                         u"2",
                         u"12")},
        Scenario{"years_discards_all_but_digits", EntryKind::Years, typeAll(u"x.5 -,", u"5")},
        Scenario{"rate_discards_all_but_digits_and_point", EntryKind::Rate,
                 typeAll(u"e1-,+ 5\r", u"15")}),
    [](const auto& info) { return std::string(info.param.name); });

// Pasted text passes no filter. Whatever it holds, the change handling neither crashes nor loops;
// text that does not read as a number is left as it stands, caret at its end in UTF-16 units.
INSTANTIATE_TEST_SUITE_P(
    Pasting, NumericEntryTest,
    testing::Values(
        Scenario{"digits_regroup", EntryKind::Amount, {paste(u"1234567", u"1,234,567", 9)}},
        Scenario{
            "misplaced_separators_regroup", EntryKind::Amount, {paste(u"1,2345", u"12,345", 6)}},
        Scenario{"into_the_middle", EntryKind::Amount,
                 typeAll(u"1234", u"1,234") +
                     std::vector<Step>{caretAt(1, u"1,234"), paste(u"00", u"100,234", 7)}},
        Scenario{"over_a_selection", EntryKind::Amount,
                 typeAll(u"1234", u"1,234") +
                     std::vector<Step>{select(0, 5, u"1,234"), paste(u"56", u"56", 2)}},
        Scenario{"zero_empties", EntryKind::Years, {paste(u"00", u"", 0)}},
        Scenario{"japanese_stays", EntryKind::Amount, {paste(u"三千万", u"三千万", 3)}},
        Scenario{"full_width_digits_stay", EntryKind::Amount, {paste(u"１２３４", u"１２３４", 4)}},
        Scenario{"emoji_counts_two_units", EntryKind::Amount, {paste(u"💴12", u"💴12", 4)}},
        Scenario{"mixed_stays_then_delete_empties",
                 EntryKind::Amount,
                 {paste(u"12a", u"12a", 3), type('3', u"12a3", 4), pressDelete(u"", 0)}},
        Scenario{"beyond_money_stays",
                 EntryKind::Amount,
                 {paste(u"99999999999999999999999", u"99999999999999999999999", 23)}},
        Scenario{"negative_stays", EntryKind::Years, {paste(u"-5", u"-5", 2)}},
        Scenario{"rate_keeps_any_text", EntryKind::Rate, {paste(u"百.5", u"百.5", 3)}},
        Scenario{"full_box_refuses_typing_after_paste",
                 EntryKind::Years,
                 {paste(u"123", u"123", 3), type('4', u"123", 3), backspace(u"12", 2)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A box that records what the entry behaviour does to it.
class RecordingBox : public EntryBox {
  public:
    explicit RecordingBox(std::u16string text) : text_(std::move(text)) {}
    std::u16string text() const override { return text_; }
    int selectionLength() const override { return 2; }
    void moveCaretToEnd() override { ++caretMoves; }
    void replaceText(const std::u16string& text) override {
        ++sets;
        text_ = text;
    }
    int sets = 0;
    int caretMoves = 0;

  private:
    std::u16string text_;
};

TEST(NumericEntry, SetsOnlyADifferentText) {
    NumericEntry amount(EntryKind::Amount);
    RecordingBox grouped(u"1,234");
    amount.change(grouped);
    EXPECT_EQ(grouped.sets, 0);  // an equal text would move a line edit's caret
    amount.keyDown(grouped, NumericEntry::kDeleteKey);
    EXPECT_EQ(grouped.sets, 1);
    EXPECT_EQ(grouped.text(), u"");
    amount.keyDown(grouped, NumericEntry::kDeleteKey);
    EXPECT_EQ(grouped.sets, 1);
}

TEST(NumericEntry, LengthLimitCountsTheSelectionAsReplaced) {
    NumericEntry years(EntryKind::Years);
    RecordingBox twoSelected(u"12");  // both characters selected
    EXPECT_EQ(years.keyPress(twoSelected, u'5'), u'5');
    EXPECT_EQ(years.keyPress(twoSelected, u'a'), 0);
    EXPECT_EQ(years.keyPress(twoSelected, NumericEntry::kBackspace), NumericEntry::kBackspace);
}

TEST(NumericEntry, RateChangesAreNotHandled) {
    NumericEntry rate(EntryKind::Rate);
    RecordingBox box(u"0001,5");
    rate.change(box);
    EXPECT_EQ(box.sets, 0);
    EXPECT_EQ(box.caretMoves, 0);
}

}  // namespace
}  // namespace polvenka
