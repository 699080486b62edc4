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
    e.paymentRounding = rows.paymentRounding;
    const auto fail = [&out](EventList list, std::size_t row, EventField field, EventRule rule,
                             const std::string& value, RateProblem rate = RateProblem::None) {
        out.problem = {list, static_cast<int>(row), field, rule,
                       rate, Problem::Kind::None,   value, 0};
        out.events.reset();
        return out;
    };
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
        Prepayment p{*after, *amount, r.kind, *toBonus};
        if (!r.everyYears.empty()) {
            const std::optional<int> every = readWhole(r.everyYears);
            if (!every) return refuse(EventField::EveryYears, EventRule::NotWholeNumber);
            const std::optional<int> last = r.last.empty() ? termMonths : readWhole(r.last);
            if (!last) return refuse(EventField::Last, EventRule::NotWholeNumber);
            // A typed 0 is no interval and no end, refused by the engine as such, not read as
            // the events' "once" and "the term's end".
            p.everyYears = *every == 0 ? -1 : *every;
            p.last = *last == 0 ? -1 : *last;
        }
        out.rowOfOrigin.push_back(static_cast<int>(i));
        e.prepayments.push_back(p);
    }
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
    out.occurrence = p.after;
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
        case Kind::NoPrincipal:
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

}  // namespace polvenka::schedule
