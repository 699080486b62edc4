#pragma once

#include <array>
#include <string>

#include "pages/loan_page.h"
#include "pages/repayment_page.h"

// Which control shows which field of a page, in the order the pages clear them.
namespace polvenka::ui {

template <typename Fields>
struct FieldBinding {
    const char* control;
    std::string Fields::*field;
};

template <typename Fields>
using FieldBindings = std::array<FieldBinding<Fields>, 7>;

inline constexpr FieldBindings<LoanFields> kLoanBindings{{
    {"txtMoney", &LoanFields::txtMoney},
    {"txtMoneyB", &LoanFields::txtMoneyB},
    {"txtYear", &LoanFields::txtYear},
    {"txtRate", &LoanFields::txtRate},
    {"hensaigaku", &LoanFields::hensaigaku},
    {"hensaigakuB", &LoanFields::hensaigakuB},
    {"hensaigakuS", &LoanFields::hensaigakuS},
}};

inline constexpr FieldBindings<RepaymentFields> kRepaymentBindings{{
    {"txtMoney3", &RepaymentFields::txtMoney3},
    {"txtMoneyB3", &RepaymentFields::txtMoneyB3},
    {"txtYear3", &RepaymentFields::txtYear3},
    {"txtRate3", &RepaymentFields::txtRate3},
    {"hensaigaku3", &RepaymentFields::hensaigaku3},
    {"hensaigakuB3", &RepaymentFields::hensaigakuB3},
    {"hensaigakuS3", &RepaymentFields::hensaigakuS3},
}};

}  // namespace polvenka::ui
