#pragma once

#include <ostream>

#include "pages/loan_page.h"
#include "pages/repayment_page.h"

// Readable failure messages for the page field sets.
namespace polvenka {

inline void PrintTo(const LoanFields& f, std::ostream* os) {
    *os << "{txtMoney \"" << f.txtMoney << "\", txtMoneyB \"" << f.txtMoneyB << "\", txtYear \""
        << f.txtYear << "\", txtRate \"" << f.txtRate << "\", hensaigaku \"" << f.hensaigaku
        << "\", hensaigakuB \"" << f.hensaigakuB << "\", hensaigakuS \"" << f.hensaigakuS << "\"}";
}

inline void PrintTo(const RepaymentFields& f, std::ostream* os) {
    *os << "{txtMoney3 \"" << f.txtMoney3 << "\", txtMoneyB3 \"" << f.txtMoneyB3
        << "\", txtYear3 \"" << f.txtYear3 << "\", txtRate3 \"" << f.txtRate3
        << "\", hensaigaku3 \"" << f.hensaigaku3 << "\", hensaigakuB3 \"" << f.hensaigakuB3
        << "\", hensaigakuS3 \"" << f.hensaigakuS3 << "\"}";
}

}  // namespace polvenka
