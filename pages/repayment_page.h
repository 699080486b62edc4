#pragma once

#include <optional>
#include <string>

#include "pages/alert.h"
#include "pages/quote.h"

namespace polvenka {

// The fields of the "返済額→借入額" page, named after their controls.
struct RepaymentFields {
    std::string txtMoney3;     // monthly repayment; may be empty if the bonus one is given
    std::string txtMoneyB3;    // extra repayment at each bonus time; may be empty
    std::string txtYear3;      // term in years
    std::string txtRate3;      // annual rate in percent
    std::string hensaigaku3;   // loan amount
    std::string hensaigakuB3;  // the part of it covered by the bonus repayments
    std::string hensaigakuS3;  // total of all repayments

    bool operator==(const RepaymentFields&) const = default;
};

// Repayments to loan amount. Works on the page's field texts only.
class RepaymentPage {
  public:
    explicit RepaymentPage(Alert alert) : alert_(std::move(alert)) {}

    // The largest repayments accepted: the bounds themselves are.
    static constexpr Money kMaxMonthlyPayment = Money::fromRaw(833'333'333 * Money::kScale);
    static constexpr Money kMaxBonusPayment = Money::fromRaw(5'000'000'000 * Money::kScale);

    // The calculation alone, on the four entry texts: the quote, or why the page refuses.
    static Answer calculate(const RepaymentFields& fields);
    // Writes the three results and returns what they stand for, or sounds the alert and
    // changes nothing.
    std::optional<Quote> execute(RepaymentFields& fields) const;
    // Empties all seven fields; the alert sounds first if they were all empty already.
    void clear(RepaymentFields& fields) const;

  private:
    Alert alert_;
};

}  // namespace polvenka
