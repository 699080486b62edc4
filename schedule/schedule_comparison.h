#pragma once

#include <optional>

#include "schedule/repayment_schedule.h"

// What a schedule's events change, against the same loan without them: the figures that the
// window shows beside the totals and that the command line's summary prints.
namespace polvenka::schedule {

struct Figures {
    Money payments;  // every payment, prepayments included
    Money interest;
    // The amounts actually prepaid, as the prepayment rows' 返済額: principal, and the unpaid
    // interest that a prepayment of the whole balance settles (prepaidInterest, part of it).
    Money prepaid;
    Money prepaidInterest;
    Money asked;         // the amounts asked for
    Money firstPayment;  // of the monthly part, else of the bonus part
    Money lastPayment;
    Money highestPayment;    // of one instalment
    Money peakUnpaid;        // 未払利息 at its highest, of both parts together
    Money unpaidAtEnd;       // paid with the last instalment
    int lastMonthIndex = 0;  // of the last row
};

Figures figuresOf(const Schedule& schedule);

// The same loan and dates, with some of the events left out.
Events withoutPrepayments(Events events);
Events withoutRateChanges(Events events);
Events otherMethod(Events events);

struct Comparison {
    Figures now;
    Figures other;
    Money interestSaved;    // other.interest - now.interest
    int monthsEarlier = 0;  // other's last date - now's
};

// now against the schedule of the same plan and dates with `other` events; none where that
// schedule cannot be drawn up, and then `why` (where given) says why.
std::optional<Comparison> compareWith(const Schedule& now, const Events& other,
                                      Problem* why = nullptr);
// now against a schedule of the same plan and dates drawn up already.
Comparison compare(const Schedule& now, const Schedule& other);

}  // namespace polvenka::schedule
