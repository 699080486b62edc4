#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/entry_replay.h"

namespace polvenka {
namespace {

// One user or program action and what the box shows after it.
struct Step {
    enum class Action {
        Type,
        Backspace,
        Delete,
        Paste,
        Home,
        End,
        Left,
        Right,
        Select,
        Caret,
        SetText
    } action;
    std::u16string input;  // the character typed, or the text pasted or set
    int start = 0;         // caret position, or selection start
    int length = 0;        // selection length; negative: the caret at the start
    bool shift = false;
    std::u16string text;
    int caret = -1;        // -1: an intermediate key of typeAll, not checked
    int anchor = -1;       // -1: nothing selected
    bool refused = false;  // a paste answered with the alert
};

using Action = Step::Action;

Step type(char16_t c, std::u16string text, int caret, int anchor = -1) {
    return {Action::Type, std::u16string(1, c), 0, 0, false, std::move(text), caret, anchor};
}
Step backspace(std::u16string text, int caret) {
    return {Action::Backspace, {}, 0, 0, false, std::move(text), caret};
}
Step pressDelete(std::u16string text, int caret) {
    return {Action::Delete, {}, 0, 0, false, std::move(text), caret};
}
Step caretAt(int position, std::u16string text) {
    return {Action::Caret, {}, position, 0, false, std::move(text), position};
}
// The expected caret and anchor follow the line edit's setSelection.
Step select(int start, int length, std::u16string text) {
    return {Action::Select,          {}, start, length, false, std::move(text), start + length,
            length != 0 ? start : -1};
}
Step key(Action action, bool shift, std::u16string text, int caret, int anchor = -1) {
    return {action, {}, 0, 0, shift, std::move(text), caret, anchor};
}
Step paste(std::u16string pasted, std::u16string text, int caret) {
    return {Action::Paste, std::move(pasted), 0, 0, false, std::move(text), caret};
}
// Refused with the alert: the box shows what it showed before.
Step refusedPaste(std::u16string pasted, std::u16string text, int caret, int anchor = -1) {
    return {Action::Paste, std::move(pasted), 0, 0, false, std::move(text), caret, anchor, true};
}
Step setText(std::u16string set, std::u16string text, int caret) {
    return {Action::SetText, std::move(set), 0, 0, false, std::move(text), caret};
}
// Each character of a text typed in turn, with the box ending as given.
std::vector<Step> typeAll(const std::u16string& keys, const std::u16string& text) {
    std::vector<Step> steps;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        steps.push_back({Action::Type, std::u16string(1, keys[i]), 0, 0, false, {}, -1});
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
    EntryReplay::Arrows arrows = EntryReplay::Arrows::EndSelection;
    friend void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }
};

std::string narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

void perform(EntryReplay& box, const Step& step) {
    switch (step.action) {
        case Action::Type:
            return box.type(step.input[0]);
        case Action::Backspace:
            return box.backspace();
        case Action::Delete:
            return box.pressDelete();
        case Action::Paste:
            box.paste(step.input);
            return;
        case Action::Home:
            return box.home(step.shift);
        case Action::End:
            return box.end(step.shift);
        case Action::Left:
            return box.left(step.shift);
        case Action::Right:
            return box.right(step.shift);
        case Action::Select:
            return box.select(step.start, step.length);
        case Action::Caret:
            return box.setCaret(step.start);
        case Action::SetText:
            return box.setText(step.input);
    }
}

class NumericEntryTest : public testing::TestWithParam<Scenario> {};

TEST_P(NumericEntryTest, ReplaysWithTextCaretAndSelectionAfterEachStep) {
    EntryReplay box(GetParam().kind, GetParam().arrows);
    int index = 0;
    int alerts = 0;
    for (const Step& step : GetParam().steps) {
        perform(box, step);
        ++index;
        if (step.refused) ++alerts;
        EXPECT_EQ(box.alerts(), alerts) << "after step " << index;
        if (step.caret < 0) continue;
        EXPECT_EQ(narrow(box.text()), narrow(step.text)) << "after step " << index;
        EXPECT_EQ(box.text(), step.text) << "after step " << index;
        EXPECT_EQ(box.caret(), step.caret) << "after step " << index;
        EXPECT_EQ(box.anchor(), step.anchor < 0 ? step.caret : step.anchor)
            << "after step " << index;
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
        Scenario{"backspace_over_a_selection", EntryKind::Amount,
                 typeAll(u"1234567", u"1,234,567") +
                     std::vector<Step>{select(2, 3, u"1,234,567"), backspace(u"1,567", 5)}},
        Scenario{"full_box_and_the_separator_trick", EntryKind::Amount,
                 typeAll(u"999999999", u"999,999,999") +
                     std::vector<Step>{
                         type('9', kFull, 13), type('9', kFull, 13), caretAt(0, kFull),
                         type('9', kFull, 0), select(1, 1, kFull), type('9', u"99,999,999,999", 14),
                         type('9', u"99,999,999,999", 14), select(0, 1, u"99,999,999,999"),
                         type('1', u"99,999,999,999", 1, 0)}},
        // The line edit raises the change although the text comes out the same, so regrouping
        // still puts the caret at the end.
        Scenario{"equal_text_edit_still_regroups", EntryKind::Amount,
                 typeAll(u"1234", u"1,234") +
                     std::vector<Step>{select(2, 1, u"1,234"), type('2', u"1,234", 5)}},
        Scenario{"backward_selection_with_shift", EntryKind::Amount,
                 typeAll(u"123456", u"123,456") +
                     std::vector<Step>{key(Action::End, false, u"123,456", 7),
                                       key(Action::Left, true, u"123,456", 6, 7),
                                       key(Action::Left, true, u"123,456", 5, 7),
                                       key(Action::Left, true, u"123,456", 4, 7),
                                       type('9', u"1,239", 5)}},
        Scenario{
            "shift_moves_both_ways_from_the_anchor", EntryKind::Rate,
            typeAll(u"12.5", u"12.5") +
                std::vector<Step>{
                    caretAt(2, u"12.5"), key(Action::Right, true, u"12.5", 3, 2),
                    key(Action::Left, true, u"12.5", 2), key(Action::Left, true, u"12.5", 1, 2),
                    key(Action::Home, true, u"12.5", 0, 2), key(Action::End, true, u"12.5", 4, 2),
                    key(Action::Left, false, u"12.5", 2), key(Action::Home, true, u"12.5", 0, 2),
                    key(Action::Right, false, u"12.5", 2), key(Action::Right, false, u"12.5", 3)}},
        Scenario{"select_backwards_and_beyond", EntryKind::Rate,
                 typeAll(u"12.5", u"12.5") +
                     std::vector<Step>{select(4, -3, u"12.5"), backspace(u"1", 1),
                                       // The caret stops at the end.
                                       Step{Action::Select, {}, 0, 9, false, u"1", 1, 0}}},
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
        // A point, ASCII or full-width, has no place in an amount: it is not dropped like a
        // separator.
        Scenario{"amount_wide_point_refused",
                 EntryKind::Amount,
                 {paste(u"12", u"12", 2), refusedPaste(u"１２．５", u"12", 2),
                  refusedPaste(u"3.", u"12", 2)}},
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

// Where the platform names no key scheme (Qt's offscreen platform), Left and Right step from
// the caret and drop the selection.
INSTANTIATE_TEST_SUITE_P(
    KeyScheme, NumericEntryTest,
    testing::Values(Scenario{
        "arrows_step_from_the_caret", EntryKind::Amount,
        typeAll(u"123456", u"123,456") +
            std::vector<Step>{select(1, 3, u"123,456"), key(Action::Left, false, u"123,456", 3),
                              select(4, -3, u"123,456"), key(Action::Right, false, u"123,456", 2)},
        EntryReplay::Arrows::StepFromCaret}),
    [](const auto& info) { return std::string(info.param.name); });

// Text the program sets passes no filter; a caret never splits what Backspace removes.
INSTANTIATE_TEST_SUITE_P(
    ProgramText, NumericEntryTest,
    testing::Values(
        Scenario{"backspace_removes_a_whole_emoji",
                 EntryKind::Rate,
                 {setText(u"😀", u"😀", 2), backspace(u"", 0)}},
        Scenario{"backspace_of_an_emoji_lets_the_digits_regroup",
                 EntryKind::Amount,
                 {setText(u"1234😀", u"1234😀", 6), backspace(u"1,234", 5)}},
        Scenario{"arrows_step_over_an_emoji",
                 EntryKind::Rate,
                 {setText(u"1😀2", u"1😀2", 4), key(Action::Left, false, u"1😀2", 3),
                  key(Action::Left, true, u"1😀2", 1, 3), key(Action::Right, true, u"1😀2", 3),
                  key(Action::Right, false, u"1😀2", 4)}},
        Scenario{"setting_an_equal_text_still_moves_the_caret",
                 EntryKind::Rate,
                 {setText(u"12", u"12", 2), select(0, 1, u"12"), setText(u"12", u"12", 2)}},
        Scenario{
            "a_different_text_regroups", EntryKind::Amount, {setText(u"0012345", u"12,345", 6)}},
        Scenario{
            "text_that_reads_as_no_number_stays", EntryKind::Amount, {setText(u"12a", u"12a", 3)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A paste goes in as typing would have put it there, or is refused with the alert and the box
// left as it was.
INSTANTIATE_TEST_SUITE_P(
    Pasting, NumericEntryTest,
    testing::Values(
        Scenario{"digits_regroup", EntryKind::Amount, {paste(u"1234567", u"1,234,567", 9)}},
        Scenario{
            "separators_anywhere_are_dropped", EntryKind::Amount, {paste(u"1,2345", u"12,345", 6)}},
        Scenario{"full_width_digits", EntryKind::Amount, {paste(u"３０００", u"3,000", 5)}},
        Scenario{"full_width_with_full_width_separators",
                 EntryKind::Amount,
                 {paste(u"３，０００，０００", u"3,000,000", 9)}},
        Scenario{"into_the_middle", EntryKind::Amount,
                 typeAll(u"1234", u"1,234") +
                     std::vector<Step>{caretAt(1, u"1,234"), paste(u"00", u"100,234", 7)}},
        Scenario{"over_a_selection", EntryKind::Amount,
                 typeAll(u"1234", u"1,234") +
                     std::vector<Step>{select(0, 5, u"1,234"), paste(u"56", u"56", 2)}},
        Scenario{"nothing_over_a_selection_removes_it", EntryKind::Amount,
                 typeAll(u"1234", u"1,234") +
                     std::vector<Step>{select(0, 2, u"1,234"), paste(u"", u"234", 3)}},
        Scenario{"nothing_at_the_caret_changes_nothing", EntryKind::Amount,
                 typeAll(u"1234", u"1,234") + std::vector<Step>{caretAt(1, u"1,234"),
                                                                paste(u"", u"1,234", 1),
                                                                paste(u",", u"1,234", 1)}},
        Scenario{"eleven_digits_as_the_separator_trick_allows",
                 EntryKind::Amount,
                 {paste(u"12345678901", u"12,345,678,901", 14),
                  refusedPaste(u"1", u"12,345,678,901", 14)}},
        Scenario{
            "twelve_digits_refused", EntryKind::Amount, {refusedPaste(u"123456789012", u"", 0)}},
        Scenario{
            "leading_zeros_do_not_count", EntryKind::Amount, {paste(u"000000000000012", u"12", 2)}},
        Scenario{"full_box_takes_one_more_digit", EntryKind::Amount,
                 typeAll(u"9999999999", kFull) +
                     std::vector<Step>{paste(u"9", u"99,999,999,999", 14),
                                       refusedPaste(u"9", u"99,999,999,999", 14)}},
        Scenario{"amount_point_refused",
                 EntryKind::Amount,
                 {paste(u"12", u"12", 2), refusedPaste(u"12.5", u"12", 2)}},
        Scenario{"letters_refused",
                 EntryKind::Amount,
                 {refusedPaste(u"12a", u"", 0), refusedPaste(u"三千万", u"", 0),
                  refusedPaste(u"💴12", u"", 0), refusedPaste(u" 12", u"", 0),
                  refusedPaste(u"12\n", u"", 0), refusedPaste(u"-5", u"", 0)}},
        Scenario{
            "refused_over_a_selection_keeps_it", EntryKind::Amount,
            typeAll(u"1234", u"1,234") +
                std::vector<Step>{select(4, -3, u"1,234"), refusedPaste(u"x", u"1,234", 1, 4)}},
        Scenario{"beyond_money_refused",
                 EntryKind::Amount,
                 {refusedPaste(u"99999999999999999999999", u"", 0)}},
        Scenario{"years_two_digits",
                 EntryKind::Years,
                 {refusedPaste(u"12345", u"", 0), paste(u"３５", u"35", 2),
                  refusedPaste(u"1", u"35", 2)}},
        Scenario{
            "years_zero_empties", EntryKind::Years, {paste(u"00", u"", 0), paste(u"05", u"5", 1)}},
        Scenario{"years_keep_separators_out",
                 EntryKind::Years,
                 {refusedPaste(u"1,5", u"", 0), refusedPaste(u"-5", u"", 0)}},
        Scenario{"rate_comma_refused", EntryKind::Rate, {refusedPaste(u"1,5", u"", 0)}},
        Scenario{"rate_points",
                 EntryKind::Rate,
                 {paste(u"２．５", u"2.5", 3), paste(u".1", u"2.5.1", 5),
                  refusedPaste(u"23", u"2.5.1", 5)}},
        // A point, ASCII or full-width, has no place in an amount: it is not dropped like a
        // separator.
        Scenario{"amount_wide_point_refused",
                 EntryKind::Amount,
                 {paste(u"12", u"12", 2), refusedPaste(u"１２．５", u"12", 2),
                  refusedPaste(u"3.", u"12", 2)}},
        Scenario{"rate_six_characters", EntryKind::Rate, {refusedPaste(u"１２３．４５６", u"", 0)}},
        Scenario{"rate_letters_refused", EntryKind::Rate, {refusedPaste(u"百.5", u"", 0)}},
        // The first row of the emoji faults: the paste no longer gets in at all.
        Scenario{"emoji_refused_then_backspace",
                 EntryKind::Rate,
                 {refusedPaste(u"😀", u"", 0), backspace(u"", 0)}},
        Scenario{"emoji_refused_then_digits",
                 EntryKind::Amount,
                 {refusedPaste(u"😀", u"", 0), caretAt(0, u""), paste(u"123", u"123", 3),
                  backspace(u"12", 2)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A box that records what the entry behaviour does to it.
class RecordingBox : public EntryBox {
  public:
    explicit RecordingBox(std::u16string text) : text_(std::move(text)) {}
    std::u16string text() const override { return text_; }
    int selectionLength() const override { return 2; }
    int insertionPoint() const override { return 0; }
    void moveCaretToEnd() override { ++caretMoves; }
    void replaceText(const std::u16string& text) override {
        ++sets;
        text_ = text;
    }
    void insertText(const std::u16string& text) override {
        ++inserts;
        text_.replace(0, 2, text);
    }
    int sets = 0;
    int inserts = 0;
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

TEST(NumericEntry, RegroupingReadsThePointOfAnAmount) {
    // A box can hold a point it was given (dropped text, program-set text): regrouping reads it
    // as the decimal point, not as a separator to skip.
    NumericEntry amount(EntryKind::Amount);
    RecordingBox box(u"1234.5");
    amount.change(box);
    EXPECT_EQ(box.text(), u"1,235");
}

TEST(NumericEntry, LengthLimitCountsTheSelectionAsReplaced) {
    NumericEntry years(EntryKind::Years);
    RecordingBox twoSelected(u"12");  // both characters selected
    EXPECT_EQ(years.keyPress(twoSelected, u'5'), u'5');
    EXPECT_EQ(years.keyPress(twoSelected, u'a'), 0);
    EXPECT_EQ(years.keyPress(twoSelected, NumericEntry::kBackspace), NumericEntry::kBackspace);
}

TEST(NumericEntry, PasteInsertsTheTypedFormThroughTheBox) {
    NumericEntry years(EntryKind::Years);
    RecordingBox twoSelected(u"12");
    EXPECT_TRUE(years.paste(twoSelected, u"９９"));
    EXPECT_EQ(twoSelected.inserts, 1);
    EXPECT_EQ(twoSelected.text(), u"99");
    EXPECT_FALSE(years.paste(twoSelected, u"100"));
    EXPECT_EQ(twoSelected.inserts, 1);
    EXPECT_EQ(twoSelected.sets, 0);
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
