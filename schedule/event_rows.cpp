#include "schedule/event_rows.h"

#include "core/number_format.h"
#include "schedule/repayment_schedule.h"

namespace polvenka::schedule {

namespace {

// A whole number, negative ones included: an instalment before the first is the engine's to
// refuse as such, not a text that is no number.
std::optional<int> readWhole(const std::string& text) {
    const bool negative = text.size() > 1 && text[0] == '-';
    const std::optional<std::int32_t> n =
        parseWholeNumber(negative ? std::string_view(text).substr(1) : std::string_view(text));
    if (!n) return std::nullopt;
    return negative ? -*n : *n;
}

// Whole yen only: a prepayment is made in yen.
std::optional<Money> readYen(const std::string& text) {
    const std::optional<Money> m = parseMoney(text);
    if (!m || m->raw() % Money::kScale != 0) return std::nullopt;
    return m;
}

const std::string& fieldText(const PrepaymentRow& r, EventField field) {
    switch (field) {
        case EventField::Amount:
            return r.amount;
        case EventField::ToBonus:
            return r.toBonus;
        case EventField::EveryYears:
            return r.everyYears;
        case EventField::Last:
            return r.last;
        default:
            return r.after;
    }
}

}  // namespace

ReadEvents readEvents(const EventRows& rows, int termMonths) {
    ReadEvents out;
    Events e;
    e.method = rows.method;
    e.paymentRules = rows.paymentRules;
    e.unpaidInterest = rows.unpaidInterest;
    const auto fail = [&out](EventList list, std::size_t row, EventField field, EventRule rule,
                             const std::string& value, RateProblem rate = RateProblem::None) {
        out.problem = {list, static_cast<int>(row), field, rule, rate, Problem::Kind::None, value};
        out.events.reset();
        return out;
    };
    std::vector<int> recurringRows;
    for (std::size_t i = 0; i < rows.prepayments.size(); ++i) {
        const PrepaymentRow& r = rows.prepayments[i];
        const auto refuse = [&](EventField field, EventRule rule) {
            return fail(EventList::Prepayments, i, field, rule, fieldText(r, field));
        };
        const std::optional<int> after = readWhole(r.after);
        if (!after) return refuse(EventField::After, EventRule::NotWholeNumber);
        const std::optional<Money> amount = readYen(r.amount);
        if (!amount) return refuse(EventField::Amount, EventRule::NotWholeYen);
        std::optional<Money> toBonus = Money();
        if (!r.toBonus.empty()) toBonus = readYen(r.toBonus);
        if (!toBonus) return refuse(EventField::ToBonus, EventRule::NotWholeYen);
        const Prepayment p{*after, *amount, r.kind, *toBonus};
        if (r.everyYears.empty()) {
            out.rowOfOrigin.push_back(static_cast<int>(i));
            e.prepayments.push_back(p);
            continue;
        }
        const std::optional<int> every = readWhole(r.everyYears);
        if (!every) return refuse(EventField::EveryYears, EventRule::NotWholeNumber);
        const std::optional<int> last = r.last.empty() ? termMonths : readWhole(r.last);
        if (!last) return refuse(EventField::Last, EventRule::NotWholeNumber);
        recurringRows.push_back(static_cast<int>(i));
        e.recurring.push_back({*every, p, *last});
    }
    out.rowOfOrigin.insert(out.rowOfOrigin.end(), recurringRows.begin(), recurringRows.end());
    for (std::size_t i = 0; i < rows.rateChanges.size(); ++i) {
        const RateRow& r = rows.rateChanges[i];
        const std::optional<int> from = readWhole(r.from);
        if (!from)
            return fail(EventList::RateChanges, i, EventField::From, EventRule::NotWholeNumber,
                        r.from);
        const RateReading rate = parseRate(r.rate);
        if (!rate)
            return fail(EventList::RateChanges, i, EventField::Rate, EventRule::NotARate, r.rate,
                        rate.problem);
        e.rateChanges.push_back({*from, *rate});
    }
    out.events = std::move(e);
    return out;
}

EventProblem eventProblem(const Problem& p, const ReadEvents& read, const EventRows& rows) {
    using Kind = Problem::Kind;
    EventProblem out;
    out.engine = p.kind;
    const auto onPrepayment = [&](EventField field) {
        if (p.index < 0 || static_cast<std::size_t>(p.index) >= read.rowOfOrigin.size()) return;
        out.list = EventList::Prepayments;
        out.row = read.rowOfOrigin[static_cast<std::size_t>(p.index)];
        const PrepaymentRow& r = rows.prepayments[static_cast<std::size_t>(out.row)];
        // A recurring row without an interval, else one that ends before it starts.
        if (field == EventField::EveryYears) {
            const std::optional<int> every = readWhole(r.everyYears);
            if (every && *every >= 1) field = EventField::Last;
        }
        out.field = field;
        out.value = fieldText(r, field);
    };
    switch (p.kind) {
        case Kind::RateDate:
        case Kind::RateTwice:
            if (p.index >= 0 && static_cast<std::size_t>(p.index) < rows.rateChanges.size()) {
                out.list = EventList::RateChanges;
                out.row = p.index;
                out.field = EventField::From;
                out.value = rows.rateChanges[static_cast<std::size_t>(p.index)].from;
            }
            break;
        case Kind::PrepaymentAmount:
        case Kind::PrepaymentTooSmall:
        case Kind::MonthlyShare:
            onPrepayment(EventField::Amount);
            break;
        case Kind::PrepaymentDate:
            onPrepayment(EventField::After);
            break;
        case Kind::BonusShare:
            onPrepayment(EventField::ToBonus);
            break;
        case Kind::Recurring:
            onPrepayment(EventField::EveryYears);
            break;
        case Kind::None:
        case Kind::Dates:
        case Kind::Term:
        case Kind::OutOfRange:
            break;
    }
    return out;
}

std::string eventProblemJapanese(const EventProblem& p) {
    using Kind = Problem::Kind;
    std::string row;
    if (p.row >= 0)
        row = (p.list == EventList::RateChanges ? "金利の" : "繰上げ返済の") +
              std::to_string(p.row + 1) + "行目：";
    switch (p.rule) {
        case EventRule::NotWholeNumber:
            switch (p.field) {
                case EventField::EveryYears:
                    return row + "何年ごとを整数で入力してください。";
                case EventField::Last:
                    return row + "終了を整数で入力してください。";
                default:
                    return row + "回を整数で入力してください。";
            }
        case EventRule::NotWholeYen:
            return row + (p.field == EventField::ToBonus ? "賞与分へ充てる額" : "金額") +
                   "を円単位の数で入力してください。";
        case EventRule::NotARate:
            if (p.rateProblem == RateProblem::TooManyDecimals)
                return row + "年利率は小数第7位までで入力してください（%）。";
            return row + "年利率は0〜100の数で入力してください（%）。";
        case EventRule::Engine:
            break;
    }
    switch (p.engine) {
        case Kind::None:
            return {};
        case Kind::Dates:
            return "賞与月は1月〜12月の異なる2つの月にしてください。";
        case Kind::Term:
            return "期間は1年〜99年です。";
        case Kind::OutOfRange:
            return "金額が大きすぎて計算できません。";
        case Kind::RateDate:
            return row + "回は初回から最終回までにしてください。";
        case Kind::RateTwice:
            return row + "同じ回の金利変更がほかの行にもあります。";
        case Kind::PrepaymentAmount:
            return row + "金額は1円以上にしてください。";
        case Kind::PrepaymentDate:
            return row + "回が初回より前か、最終回（完済）より後です。";
        case Kind::PrepaymentTooSmall:
            return row + "期間短縮型には、次の回（賞与併用では半年分）の元金以上の金額が必要です。";
        case Kind::BonusShare:
            return row + "賞与分へ充てる額が、金額か賞与分の残高を超えています。";
        case Kind::MonthlyShare:
            return row + "毎月分へ充てる額が、毎月分の残高を超えています。";
        case Kind::Recurring:
            return row + "何年ごとは1以上、終了は開始の回より後にしてください。";
    }
    return {};
}

std::string eventProblemEnglish(const EventProblem& p) {
    using Kind = Problem::Kind;
    const char* field = "";
    switch (p.field) {
        case EventField::None:
            break;
        case EventField::After:
        case EventField::From:
            field = "N";
            break;
        case EventField::Amount:
            field = "AMOUNT";
            break;
        case EventField::ToBonus:
            field = "BONUS_SHARE";
            break;
        case EventField::EveryYears:
            field = "K";
            break;
        case EventField::Last:
            field = "LAST_N";
            break;
        case EventField::Rate:
            field = "PERCENT";
            break;
    }
    switch (p.rule) {
        case EventRule::NotWholeNumber:
            return std::string(field) + " is not a whole number: " + p.value;
        case EventRule::NotWholeYen:
            return std::string(field) + " is not an amount of whole yen: " + p.value;
        case EventRule::NotARate:
            return rateProblemEnglish(field, p.rateProblem, p.value);
        case EventRule::Engine:
            break;
    }
    switch (p.engine) {
        case Kind::None:
            return {};
        case Kind::Dates:
            return "the bonus months are not two different months from 1 to 12";
        case Kind::Term:
            return "the term is not 1 to 99 years";
        case Kind::OutOfRange:
            return "a result is beyond the amounts the program can hold";
        case Kind::RateDate:
            return "N is before the first monthly instalment or after the last";
        case Kind::RateTwice:
            return "another --rate-change is at the same instalment";
        case Kind::PrepaymentAmount:
            return "AMOUNT must be 1 yen or more";
        case Kind::PrepaymentDate:
            return "N is before the first monthly instalment or after the last, or the loan is "
                   "repaid by then";
        case Kind::PrepaymentTooSmall:
            return "shorten needs at least the next instalment's principal (with a bonus part, "
                   "the next half-year's)";
        case Kind::BonusShare:
            return "BONUS_SHARE is more than AMOUNT or than the bonus part's balance";
        case Kind::MonthlyShare:
            return "AMOUNT less BONUS_SHARE is more than the monthly part's balance";
        case Kind::Recurring:
            return "K must be 1 or more, and LAST_N not before N";
    }
    return {};
}

}  // namespace polvenka::schedule
