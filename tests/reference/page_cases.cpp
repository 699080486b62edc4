/*
 * Generates random entries for the loan and repayment pages and checks each page of the program
 * against an exact reference answer. PageCaseGenerator draws everything from its random_ engine:
 * next() picks a page, then four entry texts, weighted towards edge values and including some the
 * page must refuse. compare() gets the expected Outcome from loanPage or repaymentPage, stops when
 * that is Unjudged, and otherwise runs the real page on the same texts. A real run's alerts and
 * any field changes are turned into an Outcome by outcomeOf. On disagreement, compare writes both
 * answers into a one-line description.
 */
#include "tests/reference/page_cases.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "pages/loan_page.h"
#include "pages/repayment_page.h"

namespace polvenka::reference {

// Both bounds are inclusive.
std::int64_t PageCaseGenerator::uniform(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
}

// Takes the exponential of a uniform value over [log low, log(high+1)), so each order of magnitude
// is about equally likely. For 1 to 1,000,000, values below 1,000 come up about half the time.
// Truncating gives at most high, and the clamp guards the ends against rounding; low must be at
// least 1.
std::int64_t PageCaseGenerator::logUniform(std::int64_t low, std::int64_t high) {
    const double x = std::uniform_real_distribution<double>(std::log(double(low)),
                                                            std::log(double(high) + 1))(random_);
    return std::clamp(static_cast<std::int64_t>(std::exp(x)), low, high);
}

bool PageCaseGenerator::chance(double p) { return std::bernoulli_distribution(p)(random_); }

// As a box regroups it, now and then as pasted without separators.
std::string PageCaseGenerator::amount(std::int64_t yen) {
    // One time in ten, 30000000 comes out as "30000000".
    if (chance(0.1)) return std::to_string(yen);
    return display(yen * 10000, Grouping::ByThrees);
}

std::string PageCaseGenerator::years() {
    // Sixty percent of draws fall in 31 to 99 and the rest in 1 to 30.
    return std::to_string(chance(0.6) ? uniform(31, 99) : uniform(1, 30));
}

// A percentage as the rate box takes it, up to six characters: mostly three-decimal rates below
// 3 % as lenders quote them, then every number of decimals from 0 to 5, zero, and some above
// 100 %, which are refused.
std::string PageCaseGenerator::rate() {
    // units / 10^places percent
    std::int64_t units = 0;
    int places = 0;
    const double pick = std::uniform_real_distribution<double>(0, 1)(random_);
    // Branch weights: 45 % three-decimal rates from 0.001 to 2.999, 15 % with up to two places, 12
    // % with four or five, 5 % zero, 20 % up to 100 %, and 3 % above 100 %.
    if (pick < 0.45) {
        places = 3;
        units = uniform(1, 2999);
    } else if (pick < 0.6) {
        places = static_cast<int>(uniform(0, 2));
        units = uniform(1, 99);
    } else if (pick < 0.72) {
        places = static_cast<int>(uniform(4, 5));
        units = uniform(1, places == 4 ? 99'999 : 99'999);  // ".12345", "9.9999"
    } else if (pick < 0.77) {
        return chance(0.5) ? "0" : "0.0";
    } else if (pick < 0.97) {
        places = static_cast<int>(uniform(0, 3));
        std::int64_t scale = 1;
        for (int i = 0; i < places; ++i) scale *= 10;
        // With places 2, scale is 100, so units reach 10,000, which prints as "100.00".
        units = uniform(1, 100 * scale);  // up to 100 %
    } else {
        places = static_cast<int>(uniform(0, 3));
        std::int64_t scale = 1;
        for (int i = 0; i < places; ++i) scale *= 10;
        // With places 1, units run 1001 to 2000, which print as "100.1" to "200.0".
        units = uniform(100 * scale + 1, 200 * scale);  // refused
    }
    std::string digits = std::to_string(units);
    if (places == 0) return digits;
    // Left-pads with zeros so at least one digit sits before the point. units 5 with places 3
    // gives "5", then "0005", then "0.005"; units 375 gives "0375", then "0.375".
    if (static_cast<int>(digits.size()) <= places)
        digits.insert(0, static_cast<std::size_t>(places + 1 - static_cast<int>(digits.size())),
                      '0');
    std::string text = digits.substr(0, digits.size() - static_cast<std::size_t>(places)) + '.' +
                       digits.substr(digits.size() - static_cast<std::size_t>(places));
    // ".375" as well as "0.375"
    if (text.starts_with("0.") && chance(0.2)) text.erase(0, 1);
    return text;
}

PageCase PageCaseGenerator::next() {
    PageCase c{};
    c.loanPage = chance(0.5);
    if (c.loanPage) {
        const double pick = std::uniform_real_distribution<double>(0, 1)(random_);
        // Half the loans have eleven digits, 30 % are spread evenly by magnitude from 1,000,000 to
        // 10,000,000,000, and 20 % from 1 to 1,000,000.
        const std::int64_t loan = pick < 0.5   ? uniform(10'000'000'000, 99'999'999'999)
                                  : pick < 0.8 ? logUniform(1'000'000, 10'000'000'000)
                                               : logUniform(1, 1'000'000);
        std::string bonus;
        const double bonusPick = std::uniform_real_distribution<double>(0, 1)(random_);
        // Bonus draws: 35 % empty, 35 % up to the loan, 10 % equal to it, and 10 % spread by
        // magnitude up to it.
        if (bonusPick < 0.35)
            bonus = "";
        else if (bonusPick < 0.7)
            bonus = amount(uniform(1, loan));
        else if (bonusPick < 0.8)
            bonus = amount(loan);
        else if (bonusPick < 0.9)
            bonus = amount(logUniform(1, loan));
        else
            bonus = amount(loan + uniform(1, loan));  // refused
        c.entries = {amount(loan), bonus, years(), rate()};
    } else {
        const double pick = std::uniform_real_distribution<double>(0, 1)(random_);
        std::string monthly;
        if (pick < 0.15)
            monthly = "";
        else if (pick < 0.6)
            monthly = amount(uniform(100'000'000, 833'333'333));
        else if (pick < 0.65)
            monthly = amount(833'333'333);
        else if (pick < 0.68)
            monthly = amount(833'333'334);  // refused
        else
            monthly = amount(logUniform(1, 100'000'000));
        const double bonusPick = std::uniform_real_distribution<double>(0, 1)(random_);
        std::string bonus;
        if (bonusPick < 0.3)
            bonus = "";
        else if (bonusPick < 0.7)
            bonus = amount(uniform(1'000'000'000, 5'000'000'000));
        else if (bonusPick < 0.75)
            bonus = amount(5'000'000'000);
        else if (bonusPick < 0.78)
            bonus = amount(5'000'000'001);  // refused
        else
            bonus = amount(logUniform(1, 1'000'000'000));
        c.entries = {monthly, bonus, years(), rate()};
    }
    return c;
}

namespace {

// What the program does: the refusal or the three texts it shows. A refusal that changed a
// field is no refusal.
Outcome outcomeOf(int alerts, bool unchanged, std::array<std::string, 3> results) {
    // Exactly one alert with every field as it was is the refusal, returned as a default Outcome.
    // Two or more alerts, or one alert with a changed field, is reported as shown, with the alert
    // count in place of the texts.
    if (alerts == 1 && unchanged) return {};
    if (alerts != 0) return {Outcome::Kind::Shown, {"(alerts " + std::to_string(alerts) + ")"}};
    return {Outcome::Kind::Shown, std::move(results)};
}

Outcome runLoanPage(const Entries& e) {
    int alerts = 0;
    const LoanPage page([&alerts] { ++alerts; });
    // The three result fields start as "?". The unchanged check catches a page that writes any of
    // them, and a field the page never writes stays "?" in the comparison.
    LoanFields f{e[0], e[1], e[2], e[3], "?", "?", "?"};
    const LoanFields before = f;
    page.execute(f);
    return outcomeOf(alerts, f == before, {f.hensaigaku, f.hensaigakuB, f.hensaigakuS});
}

Outcome runRepaymentPage(const Entries& e) {
    int alerts = 0;
    const RepaymentPage page([&alerts] { ++alerts; });
    RepaymentFields f{e[0], e[1], e[2], e[3], "?", "?", "?"};
    const RepaymentFields before = f;
    page.execute(f);
    return outcomeOf(alerts, f == before, {f.hensaigaku3, f.hensaigakuB3, f.hensaigakuS3});
}

}  // namespace

Comparison compare(const PageCase& c) {
    // Cases the reference leaves Unjudged never run the program and count as agreeing.
    const Outcome expected = c.loanPage ? loanPage(c.entries) : repaymentPage(c.entries);
    Comparison result{expected.kind, true, {}};
    if (expected.kind == Outcome::Kind::Unjudged) return result;
    const Outcome actual = c.loanPage ? runLoanPage(c.entries) : runRepaymentPage(c.entries);
    // Agreement needs both the same kind and all three texts equal.
    result.agrees = actual.kind == expected.kind && actual.texts == expected.texts;
    if (!result.agrees) {
        std::ostringstream out;
        const auto describe = [&out](const Outcome& o) {
            if (o.kind == Outcome::Kind::Refused)
                out << "refused";
            else
                out << o.texts[0] << " / " << o.texts[1] << " / " << o.texts[2];
        };
        // For example: loan page {"30,000,000", "", "35", "0.375"}: program …, exact …, with the
        // program's answer first.
        out << (c.loanPage ? "loan page" : "repayment page") << " {\"" << c.entries[0] << "\", \""
            << c.entries[1] << "\", \"" << c.entries[2] << "\", \"" << c.entries[3]
            << "\"}: program ";
        describe(actual);
        out << ", exact ";
        describe(expected);
        result.description = out.str();
    }
    return result;
}

}  // namespace polvenka::reference
