#pragma once

#include <optional>
#include <string>

#include "pages/alert.h"
#include "pages/quote.h"

namespace polvenka {

// The fields of the "借入額→返済額" page, named after their controls.
struct LoanFields {
    std::string txtMoney;     // loan amount
    std::string txtMoneyB;    // the part of it repaid at bonus times; may be empty
    std::string txtYear;      // term in years
    std::string txtRate;      // annual rate in percent
    std::string hensaigaku;   // monthly repayment
    std::string hensaigakuB;  // extra repayment at each bonus time
    std::string hensaigakuS;  // total of all repayments

    bool operator==(const LoanFields&) const = default;
};

// Loan amount to repayments. Works on the page's field texts only.
class LoanPage {
  public:
    explicit LoanPage(Alert alert) : alert_(std::move(alert)) {}

    // The calculation alone, on the four entry texts: the quote, or why the page refuses.
    static Answer calculate(const LoanFields& fields);
    // Writes the three results and returns what they stand for, or sounds the alert and
    // changes nothing.
    std::optional<Quote> execute(LoanFields& fields) const;
    // Empties all seven fields; the alert sounds first if they were all empty already.
    void clear(LoanFields& fields) const;

  private:
    Alert alert_;
};

}  // namespace polvenka
