/*
 * Reads and writes plan files and words their problems. readPlanFile reads a regular file up to
 * just past kLargestFile bytes and hands them to readPlan. readPlan parses them through
 * StrictBuilder, which stops at duplicate or unknown keys, deep nesting and overlong lists. Reader
 * then turns the JSON into a Plan, throwing Stop at the first bad value, and check applies the
 * page's, the engine's and the costs' rules through checkOne. Every refusal is a FileProblem with
 * a dotted path such as secondLoan.prepayments[2].amount, the value as written and a kind that
 * why() words in English or Japanese; writePlan writes the document Reader reads.
 */
#include "plan/plan_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cerrno>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/number_format.h"
#include "core/rate.h"
#include "pages/repayment_page.h"
#include "schedule/text/event_problem_text.h"
#include "tax_credit/credit_text.h"

namespace polvenka::plan {

namespace {

using json = nlohmann::json;
using Kind = FileProblem::Kind;

// The format key must hold exactly this word; a document without it is not a plan.
constexpr std::string_view kFormat = "polvenka-plan";
// Integers up to 2^53 are exact in every JSON reader, those of spreadsheets and scripts too.
constexpr std::int64_t kLargestExact = std::int64_t{1} << 53;
// A plan is three levels deep; anything much deeper is no plan, and is not followed further.
constexpr std::size_t kDeepest = 16;
// No list of a plan comes near this many rows: a longer one is refused as it is read, so that
// a megabyte of numbers costs no more than a plan of that size.
constexpr std::size_t kLongestList = 10'000;

// Every key of every object of a plan.
bool isPlanKey(std::string_view key) {
    // A flat list of the keys used anywhere in a plan, whatever the object. Whether a key belongs
    // in its own object is Reader's check; this one lets the parser stop early on keys no plan
    // has.
    static constexpr std::string_view keys[] = {"format",        "version",
                                                "name",          "memo",
                                                "page",          "entries",
                                                "schedule",      "prepayments",
                                                "rateChanges",   "loan",
                                                "bonusPart",     "payment",
                                                "bonusPayment",  "years",
                                                "rate",          "start",
                                                "bonusMonths",   "subtotals",
                                                "method",        "paymentRounding",
                                                "paymentRules",  "unpaidInterest",
                                                "after",         "amount",
                                                "kind",          "toBonus",
                                                "everyYears",    "last",
                                                "from",          "costs",
                                                "taxCredit",     "fee",
                                                "feePercent",    "feeAmount",
                                                "guarantee",     "guaranteeAmount",
                                                "guaranteeRate", "insuranceRate",
                                                "insuranceFrom", "insuranceTo",
                                                "stampTax",      "registrationTax",
                                                "scrivener",     "otherCosts",
                                                "borrowed",      "moveIn",
                                                "home",          "performance",
                                                "household",     "price",
                                                "income",        "incomeTax",
                                                "taxableIncome", "secondLoan"};
    // A linear search, made once for each key read.
    for (const std::string_view k : keys)
        if (k == key) return true;
    return false;
}
// A value named in a message is cut to this many bytes.
constexpr std::size_t kLongestShownValue = 60;

// The fixed words of the choices, in the order of their values.
constexpr const char* kPages[] = {"loan", "repayment"};
// Each table's index is its enum's value, both for wordOf and for choice, so reordering a table
// changes what the words in a file mean.
constexpr const char* kBases[] = {"calendar", "repayment"};
constexpr const char* kMethods[] = {"level", "equal-principal"};
constexpr const char* kRoundings[] = {"nearest", "down"};
constexpr const char* kRules[] = {"5y125", "none"};
constexpr const char* kUnpaid[] = {"last", "first"};
constexpr const char* kKinds[] = {"shorten", "reduce"};
constexpr const char* kFees[] = {"none", "percent", "fixed"};
constexpr const char* kGuarantees[] = {"none", "upfront", "rate"};
constexpr const char* kStampTaxes[] = {"none", "auto"};
constexpr const char* kRegistrations[] = {"none", "purchase", "refinance"};
constexpr const char* kHomes[] = {"new", "used"};
constexpr const char* kPerformances[] = {"certified", "zeh", "energy", "other"};
constexpr const char* kHouseholds[] = {"general", "family"};
constexpr const char* kLoanKinds[] = {"mix", "pair"};

// Whole yen to Money's raw units; wholeYen below divides back, dropping any fraction of a yen.
Money yen(std::int64_t whole) { return Money::fromRaw(whole * Money::kScale); }
std::int64_t wholeYen(Money m) { return m.raw() / Money::kScale; }

template <typename Choice, std::size_t N>
const char* wordOf(Choice choice, const char* const (&words)[N]) {
    // The enum's value is used directly as the index into words.
    return words[static_cast<std::size_t>(choice)];
}

// ---- Reading JSON: the document, with duplicate keys, depth and floating-point texts noted.

struct Stop {
    // Thrown by Reader at the first bad value and caught in readPlan, carrying the problem to
    // report.
    FileProblem problem;
};

// Cut to a whole UTF-8 character.
std::string shortened(std::string text) {
    // E.g. a 100-byte value is cut at 60 bytes, stepping back over UTF-8 continuation bytes
    // (10xxxxxx) so no character is split, and then gets an ellipsis.
    if (text.size() <= kLongestShownValue) return text;
    std::size_t end = kLongestShownValue;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text + "…";
}

std::string jsonText(const json& value) {
    // Compact JSON text of the value, with invalid UTF-8 replaced rather than throwing, then
    // shortened.
    return shortened(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// A string as JSON writes it, in quotes and escaped, e.g. 0.375 typed as text is shown as "0.375".
std::string quoted(const std::string& text) { return jsonText(json(text)); }

std::string member(const std::string& path, std::string_view key) {
    // The dotted path of a key: at the top level the key alone, e.g. version; below it, e.g.
    // costs.fee.
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string element(const std::string& path, std::size_t index) {
    // E.g. element("prepayments", 2) gives prepayments[2].
    return path + "[" + std::to_string(index) + "]";
}

FileProblem problemAt(Kind kind, std::string path, std::string value = {},
                      std::string detail = {}) {
    FileProblem p;
    p.kind = kind;
    p.path = std::move(path);
    p.value = std::move(value);
    p.detail = std::move(detail);
    return p;
}

// Builds the document as nlohmann's own parser would, but refuses a key given twice in an
// object, which it would silently take the last of, and nesting deeper than kDeepest; keeps
// the text of each floating-point number by its path, to show it as written.
class StrictBuilder : public nlohmann::json_sax<json> {
  public:
    // The document built so far; complete only when parsing ended without a problem.
    json root;
    // The first refusal, set just before a handler returns false, which makes sax_parse stop.
    std::optional<FileProblem> problem;
    // The text of each floating-point number by its path, e.g. entries.years written as 30.0, so a
    // message shows it as written rather than as formatted again.
    std::map<std::string, std::string> floatTexts;

    bool null() override { return add(json(nullptr)); }
    bool boolean(bool v) override { return add(json(v)); }
    bool number_integer(number_integer_t v) override { return add(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add(json(v)); }
    bool number_float(number_float_t v, const string_t& text) override {
        // The path is taken before add places the value, while nextPath still names the slot the
        // value is about to fill.
        floatTexts[nextPath()] = text;
        return add(json(v));
    }
    bool string(string_t& v) override { return add(json(std::move(v))); }
    // Returning false stops the parse.
    bool binary(binary_t&) override { return false; }  // not in JSON text
    bool start_object(std::size_t) override { return open(json::object()); }
    bool key(string_t& k) override {
        // A key is first checked against the plan's vocabulary, then against the keys already seen
        // in this object.
        Frame& f = frames_.back();
        // A key that no object of a plan has is refused with its value, before a megabyte of
        // such keys is read.
        if (!isPlanKey(k)) unknown_ = member(f.path, k);
        // insert fails on a key's second occurrence; e.g. two "page" keys in one object stop the
        // parse at page.
        if (!f.keys.insert(k).second) {
            problem = problemAt(Kind::DuplicateKey, member(f.path, k));
            return false;
        }
        // Kept so that place puts the coming value under this key and nextPath names it.
        f.key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // position is the byte offset where parsing failed; the message shows it as the byte.
        FileProblem p = problemAt(Kind::NotJson, {}, {}, e.what());
        p.count = position;
        problem = p;
        return false;
    }

  private:
    // One open object or array: where it sits in root, its path, the keys seen so far (for an
    // object) and the key waiting for its value.
    struct Frame {
        json* node;
        std::string path;
        std::set<std::string> keys;
        std::string key;
    };

    // The path of the value about to be placed: in an object, the pending key; in an array, the
    // next index, e.g. prepayments[3] when three rows are already there.
    std::string nextPath() const {
        if (frames_.empty()) return {};
        const Frame& f = frames_.back();
        return f.node->is_object() ? member(f.path, f.key) : element(f.path, f.node->size());
    }

    // Returns the placed value's address so open can keep it as the new frame's node. Values are
    // only ever added to the innermost open container, so outer frames' nodes are never moved and
    // their pointers stay valid.
    json* place(json&& value) {
        if (frames_.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& f = frames_.back();
        if (f.node->is_object()) {
            json& slot = (*f.node)[f.key];
            slot = std::move(value);
            return &slot;
        }
        f.node->push_back(std::move(value));
        return &f.node->back();
    }

    // A scalar value; an unknown key noted before it is refused here, showing this value's text.
    bool add(json&& value) {
        if (!unknown_.empty()) {
            problem = problemAt(Kind::UnknownKey, unknown_, jsonText(value));
            return false;
        }
        if (!fits()) return false;
        place(std::move(value));
        return true;
    }

    // A plan is an object; a list is not overlong.
    bool fits() {
        if (frames_.empty()) {
            if (started_) return true;
            started_ = true;
            return true;
        }
        const Frame& f = frames_.back();
        // A list already holding kLongestList elements refuses the next one, so at most 10,000
        // rows are kept.
        if (f.node->is_array() && f.node->size() >= kLongestList) {
            problem = problemAt(Kind::TooLong, f.path);
            return false;
        }
        return true;
    }

    bool open(json&& container) {
        // An array at the top is refused at once as not a plan.
        if (frames_.empty() && !container.is_object()) {
            problem = problemAt(Kind::NotAPlan, {});
            return false;
        }
        if (!unknown_.empty()) {
            // The value of an unknown key that is a container is shown as {…} or […] and is not
            // read.
            problem = problemAt(Kind::UnknownKey, unknown_, container.is_object() ? "{…}" : "[…]");
            return false;
        }
        if (!fits()) return false;
        // With 16 frames open, a 17th container is refused, pointing at its own path.
        if (frames_.size() >= kDeepest) {
            problem = problemAt(Kind::TooDeep, nextPath());
            return false;
        }
        // The path is taken before place, while the parent's pending key or next index still names
        // this slot.
        std::string path = nextPath();
        json* node = place(std::move(container));
        frames_.push_back({node, std::move(path), {}, {}});
        return true;
    }

    bool close() {
        // sax_parse calls end_object or end_array only for a container it opened, so frames_ is
        // not empty here.
        frames_.pop_back();
        return true;
    }

    std::vector<Frame> frames_;
    bool started_ = false;
    std::string unknown_;  // the path of a key no plan has, refused with its value
};

// ---- Reading the plan from the document.

class Reader {
  public:
    // Reads the parsed document into a Plan, throwing Stop at the first value that is missing, of
    // the wrong type or out of its range. floatTexts_ refers to the builder's map, which must
    // outlive the Reader.
    explicit Reader(const std::map<std::string, std::string>& floatTexts)
        : floatTexts_(floatTexts) {}

    // The value as written: a floating-point number as its text.
    std::string shown(const json& v, const std::string& path) const {
        // A float is shown by the text the builder recorded at the same path, so a path built here
        // must match the builder's spelling; anything else is dumped again.
        if (v.is_number_float()) {
            const auto text = floatTexts_.find(path);
            if (text != floatTexts_.end()) return shortened(text->second);
        }
        return jsonText(v);
    }

    [[noreturn]] void wrongType(const json& v, const std::string& path, const char* takes) const {
        // takes is one of integer, string, array, boolean or object, as typeWord words them.
        throw Stop{problemAt(Kind::WrongType, path, shown(v, path), takes)};
    }

    // An object whose keys are all among `keys`; returns the keys' values, absent ones null.
    std::vector<const json*> object(const json& v, const std::string& path,
                                    std::initializer_list<const char*> keys) const {
        // A key outside keys is refused with its value before any value is read. The result
        // follows the order of keys, so callers index it, e.g. c[0] for the first key named.
        if (!v.is_object()) wrongType(v, path, "object");
        for (const auto& [key, value] : v.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known)
                throw Stop{problemAt(Kind::UnknownKey, member(path, key),
                                     shown(value, member(path, key)))};
        }
        std::vector<const json*> values;
        for (const char* k : keys) {
            const auto found = v.find(k);
            values.push_back(found == v.end() ? nullptr : &*found);
        }
        return values;
    }

    const json& required(const json* v, const std::string& path) const {
        // An absent key is refused at its full path, e.g. entries.years.
        if (!v) throw Stop{problemAt(Kind::MissingKey, path)};
        return *v;
    }

    std::int64_t integer(const json& v, const std::string& path) const {
        // Unsigned and signed integers are both held to ±2^53; e.g. 9007199254740993 is refused as
        // beyond exact.
        if (v.is_number_unsigned()) {
            const auto n = v.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(kLargestExact))
                throw Stop{problemAt(Kind::BeyondExact, path, shown(v, path))};
            return static_cast<std::int64_t>(n);
        }
        if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            if (n > kLargestExact || n < -kLargestExact)
                throw Stop{problemAt(Kind::BeyondExact, path, shown(v, path))};
            return n;
        }
        // Beyond the 64 bits of an integer the parser reads a number as floating point.
        if (v.is_number_float()) {
            // A float written without point or exponent is an integer too long for 64 bits,
            // refused as beyond exact when past 2^53; any other float, e.g. 30.0, falls through as
            // the wrong type.
            const double d = v.get<double>();
            const std::string text = shown(v, path);
            const bool whole = text.find_first_of(".eE") == std::string::npos;
            if (whole &&
                (d > static_cast<double>(kLargestExact) || d < -static_cast<double>(kLargestExact)))
                throw Stop{problemAt(Kind::BeyondExact, path, text)};
        }
        // Every value that is not an accepted integer ends here; wrongType does not return.
        wrongType(v, path, "integer");
    }

    // An instalment number or an interval: what a list cell reads.
    int whole(const json& v, const std::string& path) const {
        // E.g. 3000000000 is within 2^53 but above INT32_MAX, and is refused as a whole number too
        // large.
        const std::int64_t n = integer(v, path);
        if (n < INT32_MIN || n > INT32_MAX)
            throw Stop{problemAt(Kind::WholeNumber, path, shown(v, path))};
        return static_cast<int>(n);
    }

    std::string text(const json& v, const std::string& path) const {
        if (!v.is_string()) wrongType(v, path, "string");
        return v.get<std::string>();
    }

    bool boolean(const json& v, const std::string& path) const {
        if (!v.is_boolean()) wrongType(v, path, "boolean");
        return v.get<bool>();
    }

    // Whole yen as an amount box holds them.
    Money amount(const json& v, const std::string& path) const {
        // E.g. 30000000 gives 30,000,000 yen; a negative amount or one above kLargestAmount is
        // refused as an amount.
        const std::int64_t n = integer(v, path);
        if (n < 0 || n > kLargestAmount) throw Stop{problemAt(Kind::Amount, path, shown(v, path))};
        return yen(n);
    }

    // A percentage written as the rate box takes it.
    Rate percent(const json& v, const std::string& path) const {
        // A comma is refused even where parseRate would accept it, as readableRate does below; the
        // typed text is shown quoted.
        const std::string typed = text(v, path);
        const RateReading r = parseRate(typed);
        if (typed.find(',') != std::string::npos || !r)
            throw Stop{problemAt(Kind::Rate, path, quoted(typed))};
        return *r;
    }

    costs::Costs costs(const json& v, const std::string& at) const {
        // c follows the key list: 0 fee, 1 feePercent, 2 feeAmount, 3 guarantee, 4
        // guaranteeAmount, 5 guaranteeRate, 6 to 8 the insurance keys, 9 stampTax, 10
        // registrationTax, 11 scrivener, 12 otherCosts, 13 borrowed.
        const auto c =
            object(v, at,
                   {"fee", "feePercent", "feeAmount", "guarantee", "guaranteeAmount",
                    "guaranteeRate", "insuranceRate", "insuranceFrom", "insuranceTo", "stampTax",
                    "registrationTax", "scrivener", "otherCosts", "borrowed"});
        auto path = [&at](const char* key) { return member(at, key); };
        costs::Costs out;
        if (c[0]) out.fee = choice<costs::Fee>(*c[0], path("fee"), kFees);
        // A key that only some fee kinds take is required for those kinds and refused as unknown
        // with any other; e.g. feePercent beside fee "fixed" is an unknown key.
        if (out.fee == costs::Fee::Percent)
            out.feePercent = percent(required(c[1], path("feePercent")), path("feePercent"));
        else if (c[1])
            throw Stop{
                problemAt(Kind::UnknownKey, path("feePercent"), shown(*c[1], path("feePercent")))};
        if (out.fee == costs::Fee::Fixed)
            out.feeAmount = amount(required(c[2], path("feeAmount")), path("feeAmount"));
        else if (c[2])
            throw Stop{
                problemAt(Kind::UnknownKey, path("feeAmount"), shown(*c[2], path("feeAmount")))};
        if (c[3]) out.guarantee = choice<costs::Guarantee>(*c[3], path("guarantee"), kGuarantees);
        // The same rule for the guarantee: an amount only with upfront, a rate only with rate.
        if (out.guarantee == costs::Guarantee::Upfront)
            out.guaranteeAmount =
                amount(required(c[4], path("guaranteeAmount")), path("guaranteeAmount"));
        else if (c[4])
            throw Stop{problemAt(Kind::UnknownKey, path("guaranteeAmount"),
                                 shown(*c[4], path("guaranteeAmount")))};
        if (out.guarantee == costs::Guarantee::RateAddOn)
            out.guaranteeRate =
                percent(required(c[5], path("guaranteeRate")), path("guaranteeRate"));
        else if (c[5])
            throw Stop{problemAt(Kind::UnknownKey, path("guaranteeRate"),
                                 shown(*c[5], path("guaranteeRate")))};
        // insuranceFrom and insuranceTo are read only with insuranceRate, and without it either
        // one is refused, insuranceFrom first; an absent one keeps what InsuranceAddOn starts
        // with.
        if (c[6]) {
            costs::InsuranceAddOn add;
            add.rate = percent(*c[6], path("insuranceRate"));
            if (c[7]) add.from = whole(*c[7], path("insuranceFrom"));
            if (c[8]) add.to = whole(*c[8], path("insuranceTo"));
            out.insurance = add;
        } else {
            for (const std::size_t i : {std::size_t{7}, std::size_t{8}})
                if (c[i]) {
                    const std::string key = path(i == 7 ? "insuranceFrom" : "insuranceTo");
                    throw Stop{problemAt(Kind::UnknownKey, key, shown(*c[i], key))};
                }
        }
        // The remaining keys are optional and independent; an absent one leaves Costs as
        // constructed.
        if (c[9]) out.stampTax = choice<costs::StampTax>(*c[9], path("stampTax"), kStampTaxes);
        if (c[10])
            out.registration =
                choice<costs::Registration>(*c[10], path("registrationTax"), kRegistrations);
        if (c[11]) out.scrivener = amount(*c[11], path("scrivener"));
        if (c[12]) out.other = amount(*c[12], path("otherCosts"));
        if (c[13]) out.borrowed = boolean(*c[13], path("borrowed"));
        return out;
    }

    tax_credit::CreditInputs taxCredit(const json& v, const std::string& at) const {
        const auto c = object(v, at,
                              {"moveIn", "home", "performance", "household", "price", "income",
                               "incomeTax", "taxableIncome"});
        auto path = [&at](const char* key) { return member(at, key); };
        tax_credit::CreditInputs in;
        // moveIn, home, performance, household and price are required; income and the two tax
        // figures are optional.
        const std::string moveIn = text(required(c[0], path("moveIn")), path("moveIn"));
        const std::optional<schedule::YearMonth> month = readMonth(moveIn);
        if (!month) throw Stop{problemAt(Kind::Month, path("moveIn"), quoted(moveIn))};
        in.moveIn = *month;
        in.home = choice<tax_credit::Home>(required(c[1], path("home")), path("home"), kHomes);
        in.performance = choice<tax_credit::Performance>(required(c[2], path("performance")),
                                                         path("performance"), kPerformances);
        in.household = choice<tax_credit::Household>(required(c[3], path("household")),
                                                     path("household"), kHouseholds);
        in.price = amount(required(c[4], path("price")), path("price"));
        if (c[5]) in.income = amount(*c[5], path("income"));
        if (c[6]) in.incomeTax = amount(*c[6], path("incomeTax"));
        if (c[7]) in.taxableIncome = amount(*c[7], path("taxableIncome"));
        // Both tax figures or neither: the credit is split only with both.
        if (in.incomeTax.has_value() != in.taxableIncome.has_value()) {
            // The key named missing is the absent one: with incomeTax given, taxableIncome.
            const std::string missing = path(c[6] ? "taxableIncome" : "incomeTax");
            throw Stop{problemAt(Kind::MissingKey, missing)};
        }
        return in;
    }

    template <typename Choice, std::size_t N>
    Choice choice(const json& v, const std::string& path, const char* const (&words)[N]) const {
        const std::string word = text(v, path);
        for (std::size_t i = 0; i < N; ++i)
            if (word == words[i]) return static_cast<Choice>(i);
        std::string all;
        for (std::size_t i = 0; i < N; ++i) all += (i ? ", " : "") + std::string(words[i]);
        throw Stop{problemAt(Kind::Choice, path, shown(v, path), all)};
    }

    Plan plan(const json& root) const {
        // Checked in this order: an object, the format word, the version, then the keys, so a file
        // of another format is called not a plan rather than full of unknown keys.
        if (!root.is_object()) throw Stop{problemAt(Kind::NotAPlan, {}, shown(root, {}))};
        const auto format = root.find("format");
        // A missing format gives a problem with no path or value; a wrong one points at format and
        // shows it.
        if (format == root.end() || !format->is_string() || *format != kFormat)
            throw Stop{problemAt(Kind::NotAPlan, format == root.end() ? std::string() : "format",
                                 format == root.end() ? std::string() : shown(*format, "format"))};
        const auto version = root.find("version");
        if (version == root.end()) throw Stop{problemAt(Kind::MissingKey, "version")};
        const std::int64_t number = integer(*version, "version");
        // A version above kFileVersion is reported as newer, one below 1, e.g. 0 or -1, as not a
        // valid version.
        if (number > kFileVersion)
            throw Stop{problemAt(Kind::NewerVersion, "version", shown(*version, "version"))};
        if (number < 1) throw Stop{problemAt(Kind::Version, "version", shown(*version, "version"))};

        // format and version are listed only so that object accepts them; both were read above.
        const auto top = object(root, {},
                                {"format", "version", "name", "memo", "page", "entries", "schedule",
                                 "prepayments", "rateChanges", "costs", "taxCredit", "secondLoan"});
        Plan p;
        if (top[2]) p.name = text(*top[2], "name");
        if (top[3]) p.memo = text(*top[3], "memo");
        p.page = choice<PageKind>(required(top[4], "page"), "page", kPages);

        // The page decides the entry keys: loan and bonusPart on the loan page, payment and
        // bonusPayment on the repayment page; the other page's pair is refused as unknown keys.
        const bool loan = p.page == PageKind::Loan;
        const char* amountKey = loan ? "loan" : "payment";
        const char* bonusKey = loan ? "bonusPart" : "bonusPayment";
        const auto entries =
            object(required(top[5], "entries"), "entries", {amountKey, bonusKey, "years", "rate"});
        const std::string amountPath = member("entries", amountKey);
        const std::string bonusPath = member("entries", bonusKey);
        // Amounts here are read as plain integers; sign and range are left to checkOne, so a
        // negative one reaches it.
        p.amount = integer(required(entries[0], amountPath), amountPath);
        p.bonusAmount = integer(required(entries[1], bonusPath), bonusPath);
        p.years = whole(required(entries[2], "entries.years"), "entries.years");
        // The rate stays as text, parsed later by the page and by check.
        p.rate = text(required(entries[3], "entries.rate"), "entries.rate");

        const auto s = object(required(top[6], "schedule"), "schedule",
                              {"start", "bonusMonths", "subtotals", "method", "paymentRounding",
                               "paymentRules", "unpaidInterest"});
        const std::string start = text(required(s[0], "schedule.start"), "schedule.start");
        const std::optional<schedule::YearMonth> month = readMonth(start);
        if (!month) throw Stop{problemAt(Kind::Month, "schedule.start", quoted(start))};
        p.schedule.start = *month;
        const json& months = required(s[1], "schedule.bonusMonths");
        // bonusMonths must be an array of exactly two whole numbers; whether they are valid months
        // is left to check.
        if (!months.is_array()) wrongType(months, "schedule.bonusMonths", "array");
        if (months.size() != 2)
            throw Stop{problemAt(Kind::BonusMonths, "schedule.bonusMonths",
                                 shown(months, "schedule.bonusMonths"))};
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string path = element("schedule.bonusMonths", i);
            p.schedule.bonusMonths[i] = whole(months[i], path);
        }
        p.schedule.subtotals = choice<schedule::YearBasis>(required(s[2], "schedule.subtotals"),
                                                           "schedule.subtotals", kBases);
        p.schedule.method = choice<schedule::Method>(required(s[3], "schedule.method"),
                                                     "schedule.method", kMethods);
        p.schedule.paymentRounding = choice<PaymentRounding>(
            required(s[4], "schedule.paymentRounding"), "schedule.paymentRounding", kRoundings);
        p.schedule.paymentRules = choice<schedule::PaymentRules>(
            required(s[5], "schedule.paymentRules"), "schedule.paymentRules", kRules);
        p.schedule.unpaidInterest = choice<schedule::UnpaidInterest>(
            required(s[6], "schedule.unpaidInterest"), "schedule.unpaidInterest", kUnpaid);

        // prepayments and rateChanges are required even when empty; costs, taxCredit and
        // secondLoan are optional.
        p.prepayments = prepayments(required(top[7], "prepayments"), "prepayments");
        p.rateChanges = rateChanges(required(top[8], "rateChanges"), "rateChanges");
        if (top[9]) p.costs = costs(*top[9], "costs");
        if (top[10]) p.taxCredit = taxCredit(*top[10], "taxCredit");
        if (top[11]) p.secondLoan = secondLoan(*top[11]);
        return p;
    }

    std::vector<PrepaymentEntry> prepayments(const json& list, const std::string& at) const {
        if (!list.is_array()) wrongType(list, at, "array");
        std::vector<PrepaymentEntry> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = element(at, i);
            const auto r =
                object(list[i], path, {"after", "amount", "kind", "toBonus", "everyYears", "last"});
            PrepaymentEntry e;
            e.after = whole(required(r[0], member(path, "after")), member(path, "after"));
            // amount and toBonus are read as integers, not as amounts: their sign and range are
            // left to checkOne.
            e.amount = integer(required(r[1], member(path, "amount")), member(path, "amount"));
            e.kind = choice<schedule::PrepaymentKind>(required(r[2], member(path, "kind")),
                                                      member(path, "kind"), kKinds);
            if (r[3]) e.toBonus = integer(*r[3], member(path, "toBonus"));
            if (r[4]) e.everyYears = whole(*r[4], member(path, "everyYears"));
            if (r[5]) {
                // The end of a recurring row only.
                if (!r[4])
                    throw Stop{problemAt(Kind::UnknownKey, member(path, "last"),
                                         shown(*r[5], member(path, "last")))};
                e.last = whole(*r[5], member(path, "last"));
            }
            out.push_back(e);
        }
        return out;
    }

    std::vector<RateEntry> rateChanges(const json& list, const std::string& at) const {
        if (!list.is_array()) wrongType(list, at, "array");
        std::vector<RateEntry> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = element(at, i);
            const auto r = object(list[i], path, {"from", "rate"});
            RateEntry e;
            e.from = whole(required(r[0], member(path, "from")), member(path, "from"));
            // The rate is kept as text; checkOne parses it.
            e.rate = text(required(r[1], member(path, "rate")), member(path, "rate"));
            out.push_back(e);
        }
        return out;
    }

    // The second loan: its entries and its schedule's choices side by side, its lists, costs
    // and, for a ペアローン, its own tax credit.
    SecondLoan secondLoan(const json& v) const {
        // The second loan's object has no start, bonusMonths or subtotals: those stay the plan's
        // own.
        const std::string at = "secondLoan";
        const auto c = object(
            v, at,
            {"kind", "loan", "bonusPart", "years", "rate", "method", "paymentRounding",
             "paymentRules", "unpaidInterest", "prepayments", "rateChanges", "costs", "taxCredit"});
        auto path = [&at](const char* key) { return member(at, key); };
        SecondLoan l;
        l.kind = choice<LoanKind>(required(c[0], path("kind")), path("kind"), kLoanKinds);
        l.amount = integer(required(c[1], path("loan")), path("loan"));
        l.bonusAmount = integer(required(c[2], path("bonusPart")), path("bonusPart"));
        l.years = whole(required(c[3], path("years")), path("years"));
        l.rate = text(required(c[4], path("rate")), path("rate"));
        l.method =
            choice<schedule::Method>(required(c[5], path("method")), path("method"), kMethods);
        l.paymentRounding = choice<PaymentRounding>(required(c[6], path("paymentRounding")),
                                                    path("paymentRounding"), kRoundings);
        l.paymentRules = choice<schedule::PaymentRules>(required(c[7], path("paymentRules")),
                                                        path("paymentRules"), kRules);
        l.unpaidInterest = choice<schedule::UnpaidInterest>(required(c[8], path("unpaidInterest")),
                                                            path("unpaidInterest"), kUnpaid);
        l.prepayments = prepayments(required(c[9], path("prepayments")), path("prepayments"));
        l.rateChanges = rateChanges(required(c[10], path("rateChanges")), path("rateChanges"));
        if (c[11]) l.costs = costs(*c[11], path("costs"));
        // A ミックスローン has one borrower and one credit, the plan's.
        if (c[12] && l.kind == LoanKind::Mix)
            throw Stop{
                problemAt(Kind::UnknownKey, path("taxCredit"), shown(*c[12], path("taxCredit")))};
        // Read only after the kind test above, so a ミックスローン's credit is refused before its
        // contents are read.
        if (c[12]) l.taxCredit = taxCredit(*c[12], path("taxCredit"));
        return l;
    }

  private:
    const std::map<std::string, std::string>& floatTexts_;
};

// ---- What a plan's values must be.

std::string amountPath(const Plan& plan, bool bonus) {
    // Entry keys differ by page, e.g. entries.bonusPart on the loan page and entries.bonusPayment
    // on the repayment page.
    if (plan.page == PageKind::Loan) return bonus ? "entries.bonusPart" : "entries.loan";
    return bonus ? "entries.bonusPayment" : "entries.payment";
}

bool amountInRange(std::int64_t yen) { return yen >= 0 && yen <= kLargestAmount; }

// A rate as the rate box and --rate take it: no comma, which a page would read as grouping.
bool readableRate(const std::string& rate) {
    return rate.find(',') == std::string::npos && static_cast<bool>(parseRate(rate));
}

// Where a page's refusal points.
std::string pathOf(const Plan& plan, Refusal refusal) {
    // Each page refusal points at the box it concerns; OutOfRange concerns no single box and
    // points at entries.
    switch (refusal) {
        case Refusal::LoanMissing:
        case Refusal::LoanUnreadable:
        case Refusal::PaymentMissing:
        case Refusal::MonthlyUnreadable:
        case Refusal::MonthlyAboveLimit:
            return amountPath(plan, false);
        case Refusal::BonusPartUnreadable:
        case Refusal::BonusPaymentUnreadable:
        case Refusal::BonusPartAboveLoan:
        case Refusal::BonusAboveLimit:
            return amountPath(plan, true);
        case Refusal::YearsMissing:
        case Refusal::YearsUnreadable:
            return "entries.years";
        case Refusal::RateMissing:
        case Refusal::RateUnreadable:
            return "entries.rate";
        case Refusal::OutOfRange:
            break;
    }
    return "entries";
}

// Shows the value at a path from pathOf as the file writes it: numbers plain, the rate quoted, and
// nothing for any other path such as entries.
std::string valueAt(const Plan& plan, const std::string& path) {
    if (path == amountPath(plan, false)) return std::to_string(plan.amount);
    if (path == amountPath(plan, true)) return std::to_string(plan.bonusAmount);
    if (path == "entries.years") return std::to_string(plan.years);
    if (path == "entries.rate") return quoted(plan.rate);
    return {};
}

// Where a refusal of the events points: the row's field, and its value as the file writes it.
std::pair<std::string, std::string> pathOf(const Plan& plan, const schedule::EventProblem& p) {
    using schedule::EventField;
    // The row is checked against the list's length before use, so a row the plan's list does not
    // have falls through to the engine's own kinds below.
    const auto row = static_cast<std::size_t>(p.row);
    if (p.list == schedule::EventList::RateChanges && row < plan.rateChanges.size()) {
        const RateEntry& r = plan.rateChanges[row];
        const std::string path = element("rateChanges", row);
        if (p.field == EventField::Rate) return {path + ".rate", quoted(r.rate)};
        return {path + ".from", std::to_string(r.from)};
    }
    if (p.list == schedule::EventList::Prepayments && row < plan.prepayments.size()) {
        const PrepaymentEntry& e = plan.prepayments[row];
        const std::string path = element("prepayments", row);
        switch (p.field) {
            case EventField::Amount:
                return {path + ".amount", std::to_string(e.amount)};
            case EventField::ToBonus:
                return {path + ".toBonus", std::to_string(e.toBonus)};
            case EventField::EveryYears:
                // A value the row leaves out is shown as 0 for everyYears and as the term's last
                // instalment for last, e.g. 420 for 35 years.
                return {path + ".everyYears", std::to_string(e.everyYears.value_or(0))};
            case EventField::Last:
                return {path + ".last", std::to_string(e.last.value_or(plan.years * 12))};
            default:
                return {path + ".after", std::to_string(e.after)};
        }
    }
    // A problem tied to no row: date problems point at the bonus months, term problems at the
    // years, any other at entries.
    switch (p.engine) {
        case schedule::Problem::Kind::Dates:
            return {"schedule.bonusMonths", {}};
        case schedule::Problem::Kind::Term:
            return {"entries.years", std::to_string(plan.years)};
        default:
            break;
    }
    return {"entries", {}};
}

// The amounts of the costs as the boxes hold them.
std::optional<FileProblem> costsProblem(const costs::Costs& c) {
    // Each amount must be whole yen within range; one holding a fraction of a yen, a raw value not
    // a multiple of kScale, is refused like an out-of-range one.
    const std::pair<const char*, Money> amounts[] = {{"costs.feeAmount", c.feeAmount},
                                                     {"costs.guaranteeAmount", c.guaranteeAmount},
                                                     {"costs.scrivener", c.scrivener},
                                                     {"costs.otherCosts", c.other}};
    for (const auto& [path, amount] : amounts)
        if (!amountInRange(wholeYen(amount)) || amount.raw() % Money::kScale != 0)
            return problemAt(Kind::Amount, path, std::to_string(wholeYen(amount)));
    return std::nullopt;
}

// ---- Writing.

using ordered = nlohmann::ordered_json;

// Writes what Reader reads back: toBonus only when it is not zero, and last only with everyYears,
// since Reader refuses last without it.
ordered prepaymentsDocument(const std::vector<PrepaymentEntry>& list) {
    ordered prepayments = ordered::array();
    for (const PrepaymentEntry& e : list) {
        ordered row;
        row["after"] = e.after;
        row["amount"] = e.amount;
        row["kind"] = wordOf(e.kind, kKinds);
        if (e.toBonus != 0) row["toBonus"] = e.toBonus;
        if (e.everyYears) {
            row["everyYears"] = *e.everyYears;
            if (e.last) row["last"] = *e.last;
        }
        prepayments.push_back(row);
    }
    return prepayments;
}

ordered ratesDocument(const std::vector<RateEntry>& list) {
    ordered rates = ordered::array();
    for (const RateEntry& e : list) rates.push_back({{"from", e.from}, {"rate", e.rate}});
    return rates;
}

// Mirrors Reader::costs: each dependent key is written only beside the kind that takes it, so a
// written plan reads back without unknown keys; amounts go out as whole yen and rates through
// formatPercent.
ordered costsDocument(const costs::Costs& c) {
    ordered o;
    if (c.fee != costs::Fee::None) o["fee"] = wordOf(c.fee, kFees);
    if (c.fee == costs::Fee::Percent) o["feePercent"] = formatPercent(c.feePercent);
    if (c.fee == costs::Fee::Fixed) o["feeAmount"] = wholeYen(c.feeAmount);
    if (c.guarantee != costs::Guarantee::None) o["guarantee"] = wordOf(c.guarantee, kGuarantees);
    if (c.guarantee == costs::Guarantee::Upfront)
        o["guaranteeAmount"] = wholeYen(c.guaranteeAmount);
    if (c.guarantee == costs::Guarantee::RateAddOn)
        o["guaranteeRate"] = formatPercent(c.guaranteeRate);
    // All three insurance keys are written, from and to included, even when the file read did not
    // give them.
    if (c.insurance) {
        o["insuranceRate"] = formatPercent(c.insurance->rate);
        o["insuranceFrom"] = c.insurance->from;
        o["insuranceTo"] = c.insurance->to;
    }
    if (c.stampTax != costs::StampTax::None) o["stampTax"] = wordOf(c.stampTax, kStampTaxes);
    if (c.registration != costs::Registration::None)
        o["registrationTax"] = wordOf(c.registration, kRegistrations);
    if (c.scrivener != Money()) o["scrivener"] = wholeYen(c.scrivener);
    if (c.other != Money()) o["otherCosts"] = wholeYen(c.other);
    if (c.borrowed) o["borrowed"] = true;
    return o;
}

// Optional figures are written only when present, so incomeTax and taxableIncome stay paired as
// Reader requires.
ordered creditDocument(const tax_credit::CreditInputs& in) {
    ordered o;
    o["moveIn"] = monthText(in.moveIn);
    o["home"] = wordOf(in.home, kHomes);
    o["performance"] = wordOf(in.performance, kPerformances);
    o["household"] = wordOf(in.household, kHouseholds);
    o["price"] = wholeYen(in.price);
    if (in.income) o["income"] = wholeYen(*in.income);
    if (in.incomeTax) o["incomeTax"] = wholeYen(*in.incomeTax);
    if (in.taxableIncome) o["taxableIncome"] = wholeYen(*in.taxableIncome);
    return o;
}

// ordered_json keeps insertion order, so saved files list format and version first; name and memo
// are written even when empty.
nlohmann::ordered_json document(const Plan& p) {
    ordered d;
    d["format"] = kFormat;
    d["version"] = kFileVersion;
    d["name"] = p.name;
    d["memo"] = p.memo;
    d["page"] = wordOf(p.page, kPages);
    const bool loan = p.page == PageKind::Loan;
    ordered entries;
    // The entry keys follow the page, as Reader expects them.
    entries[loan ? "loan" : "payment"] = p.amount;
    entries[loan ? "bonusPart" : "bonusPayment"] = p.bonusAmount;
    entries["years"] = p.years;
    entries["rate"] = p.rate;
    d["entries"] = entries;
    ordered s;
    s["start"] = monthText(p.schedule.start);
    s["bonusMonths"] = ordered::array({p.schedule.bonusMonths[0], p.schedule.bonusMonths[1]});
    s["subtotals"] = wordOf(p.schedule.subtotals, kBases);
    s["method"] = wordOf(p.schedule.method, kMethods);
    s["paymentRounding"] = wordOf(p.schedule.paymentRounding, kRoundings);
    s["paymentRules"] = wordOf(p.schedule.paymentRules, kRules);
    s["unpaidInterest"] = wordOf(p.schedule.unpaidInterest, kUnpaid);
    d["schedule"] = s;
    d["prepayments"] = prepaymentsDocument(p.prepayments);
    d["rateChanges"] = ratesDocument(p.rateChanges);
    // Only what was chosen: a plan without costs, a tax credit or a second loan has no such
    // section.
    if (p.costs != costs::Costs{}) d["costs"] = costsDocument(p.costs);
    if (p.taxCredit) d["taxCredit"] = creditDocument(*p.taxCredit);
    // The second loan's object uses the keys Reader::secondLoan accepts and has no schedule
    // section.
    if (p.secondLoan) {
        const SecondLoan& l = *p.secondLoan;
        ordered o;
        o["kind"] = wordOf(l.kind, kLoanKinds);
        o["loan"] = l.amount;
        o["bonusPart"] = l.bonusAmount;
        o["years"] = l.years;
        o["rate"] = l.rate;
        o["method"] = wordOf(l.method, kMethods);
        o["paymentRounding"] = wordOf(l.paymentRounding, kRoundings);
        o["paymentRules"] = wordOf(l.paymentRules, kRules);
        o["unpaidInterest"] = wordOf(l.unpaidInterest, kUnpaid);
        o["prepayments"] = prepaymentsDocument(l.prepayments);
        o["rateChanges"] = ratesDocument(l.rateChanges);
        if (l.costs != costs::Costs{}) o["costs"] = costsDocument(l.costs);
        if (l.taxCredit) o["taxCredit"] = creditDocument(*l.taxCredit);
        d["secondLoan"] = o;
    }
    return d;
}

// ---- Words.

const char* typeWord(const std::string& takes, Language language) {
    // takes is the word given to wrongType; a word not matched here is worded as an object.
    const bool ja = language == Language::Japanese;
    if (takes == "integer") return ja ? "整数" : "an integer";
    if (takes == "string") return ja ? "文字列" : "a string";
    if (takes == "array") return ja ? "配列" : "an array";
    if (takes == "boolean") return ja ? "true か false" : "true or false";
    return ja ? "オブジェクト" : "an object";
}

// Page refusals in the page's terms, with the limits taken from RepaymentPage's constants;
// OutOfRange falls to the final wording.
std::string pageWords(Refusal refusal, Language language) {
    const bool ja = language == Language::Japanese;
    switch (refusal) {
        case Refusal::LoanMissing:
            return ja ? "借入額がありません（0より大きい額にしてください）"
                      : "no loan amount: it must be above 0";
        case Refusal::PaymentMissing:
            return ja ? "返済額がありません（毎月返済額か賞与増額分を0より大きくしてください）"
                      : "no repayment: the monthly or the bonus-time repayment must be above 0";
        case Refusal::YearsMissing:
            return ja ? "期間がありません" : "no term";
        case Refusal::RateMissing:
            return ja ? "年利率がありません" : "no rate";
        case Refusal::LoanUnreadable:
        case Refusal::BonusPartUnreadable:
        case Refusal::MonthlyUnreadable:
        case Refusal::BonusPaymentUnreadable:
            return ja ? "金額として読めません" : "not an amount";
        case Refusal::YearsUnreadable:
            return ja ? "期間は1年から99年です" : "the term is 1 to 99 years";
        case Refusal::RateUnreadable:
            return ja ? "年利率は0から100までの数です" : "the rate is a percentage from 0 to 100";
        case Refusal::BonusPartAboveLoan:
            return ja ? "内、賞与が借入額を超えています" : "the bonus part is more than the loan";
        case Refusal::MonthlyAboveLimit:
            return (ja ? "毎月返済額の上限は" : "the monthly repayment is at most ") +
                   formatNumber(RepaymentPage::kMaxMonthlyPayment, NumberPattern::Result) +
                   (ja ? "円です" : " yen");
        case Refusal::BonusAboveLimit:
            return (ja ? "賞与増額分の上限は" : "the bonus-time repayment is at most ") +
                   formatNumber(RepaymentPage::kMaxBonusPayment, NumberPattern::Result) +
                   (ja ? "円です" : " yen");
        case Refusal::OutOfRange:
            break;
    }
    return ja ? "計算結果が扱える金額の範囲を超えています"
              : "a result is beyond the amounts the program can hold";
}

std::string scheduleWords(const FileProblem& p, Language language) {
    // The wording comes from the event problem kept in p.events, not from the path.
    if (language == Language::Japanese) return schedule::eventProblemJapanese(p.events);
    return schedule::eventProblemEnglish(p.events);
}

std::string costWords(const costs::Problem& problem, Language language) {
    const bool ja = language == Language::Japanese;
    // None and OutOfRange share the final wording, so a cost problem of any kind gets words.
    switch (problem.kind) {
        case costs::Problem::Kind::StampTaxBand:
            return ja ? "収録した印紙税の表にこの借入額の区分がありません"
                      : "the installed stamp-tax table has no band for this loan";
        case costs::Problem::Kind::InsuranceDates:
            return ja ? "団信の特約の開始回・終了回が1から最終回まで（開始回は終了回以前）ではあり"
                        "ません"
                      : "the insurance add-on's instalments are not from 1 to the last, the "
                        "first not after the last";
        case costs::Problem::Kind::RateAboveAll:
            return ja ? "上乗せを含めた金利が100%を超えます"
                      : "the rate with its add-ons is above 100 %";
        case costs::Problem::Kind::OutOfRange:
        case costs::Problem::Kind::None:
            break;
    }
    return ja ? "諸費用が金額の扱える範囲を超えます"
              : "the costs are beyond what an amount can hold";
}

// error is an errno value carried in the problem's count; EISDIR and EINVAL are also the values
// readPlanFile sets for a file that is not regular.
std::string unreadableWords(int error, Language language) {
    const bool ja = language == Language::Japanese;
    switch (error) {
        case ENOENT:
            return ja ? "ファイルがありません" : "no such file";
        case EACCES:
        case EPERM:
            return ja ? "読む権限がありません" : "permission denied";
        case EISDIR:
        case EINVAL:
            return ja ? "通常のファイルではありません" : "not a regular file";
        default:
            break;
    }
    return ja ? "読み込めません（システムのエラー番号 " + std::to_string(error) + "）"
              : "cannot be read (system error " + std::to_string(error) + ")";
}

// count holds a byte count for TooLarge, a byte position for NotJson, an errno for Unreadable and
// a line for Table; detail holds a type word, a list of words or a table name.
std::string why(const FileProblem& p, Language language) {
    const bool ja = language == Language::Japanese;
    switch (p.kind) {
        case Kind::TooLarge:
            return ja ? "ファイルが大きすぎます（" + std::to_string(p.count) +
                            "バイト。プランは1 MiBまでです）"
                      : "the file is too large (" + std::to_string(p.count) +
                            " bytes; a plan is at most 1 MiB)";
        case Kind::NotJson:
            return ja ? "JSONとして読めません（" + std::to_string(p.count) + "バイト目）"
                      : "not JSON (at byte " + std::to_string(p.count) + ")";
        case Kind::TooDeep:
            return ja ? "入れ子が深すぎます" : "nested too deeply";
        case Kind::TooLong:
            return ja ? "要素が多すぎます（" + std::to_string(kLongestList) + "個まで）"
                      : "too many elements (at most " + std::to_string(kLongestList) + ")";
        case Kind::NotAPlan:
            return ja ? "Polvenkaのプランファイルではありません（\"format\": "
                        "\"polvenka-plan\" がありません）"
                      : "not a Polvenka plan (no \"format\": \"polvenka-plan\")";
        case Kind::NewerVersion:
            return ja ? "新しいPolvenkaで保存されたプランです（このPolvenkaが読める形式は"
                        "バージョン" +
                            std::to_string(kFileVersion) + "までです）"
                      : "the plan was saved by a newer Polvenka (this one reads version " +
                            std::to_string(kFileVersion) + ")";
        case Kind::Version:
            return ja ? "形式のバージョンは1以上の整数です"
                      : "the version is a whole number from 1";
        case Kind::UnknownKey:
            return ja ? "知らないキーです" : "unknown key";
        case Kind::DuplicateKey:
            return ja ? "同じキーが2回あります" : "the key is given twice";
        case Kind::MissingKey:
            return ja ? "ありません" : "missing";
        case Kind::WrongType:
            return ja ? std::string(typeWord(p.detail, language)) + "で書いてください"
                      : "must be " + std::string(typeWord(p.detail, language));
        case Kind::BeyondExact:
            return ja ? "2^53を超える整数は正確に読めません"
                      : "an integer beyond 2^53 cannot be read exactly";
        case Kind::Amount:
            return ja ? "金額は0から99,999,999,999円までの整数です"
                      : "an amount is whole yen from 0 to 99,999,999,999";
        case Kind::Years:
            return ja ? "期間は1年から99年です" : "the term is 1 to 99 years";
        case Kind::Rate:
            return ja ? "年利率は0から100までの数を小数点で書いた文字列です（例: \"0.375\"）"
                      : "the rate is a percentage from 0 to 100 written with a decimal point "
                        "(\"0.375\")";
        case Kind::Month:
            return ja ? "年月は1900-01から9999-12までの\"YYYY-MM\"です"
                      : "a month is \"YYYY-MM\" from 1900-01 to 9999-12";
        case Kind::BonusMonths:
            return ja ? "賞与月は1から12までの異なる2つの月です"
                      : "the bonus months are two different months from 1 to 12";
        case Kind::Choice:
            return (ja ? "使える語: " : "takes one of: ") + p.detail;
        case Kind::WholeNumber:
            return ja ? "整数が大きすぎます" : "the number is too large";
        case Kind::Page:
            return pageWords(p.refusal, language);
        case Kind::Schedule:
            return scheduleWords(p, language);
        case Kind::Unreadable:
            return unreadableWords(static_cast<int>(p.count), language);
        case Kind::Costs:
            return costWords(p.costs, language);
        case Kind::TaxCredit:
            return ja ? tax_credit::creditRefusalJapanese(p.credit)
                      : tax_credit::creditRefusalEnglish(p.credit);
        case Kind::Table:
            // A table problem with a line number names it; without one, only the table.
            if (p.count > 0)
                return ja ? "制度の表 " + p.detail + " の" + std::to_string(p.count) +
                                "行目を読めません"
                          : "the table of rules " + p.detail + " cannot be read at line " +
                                std::to_string(p.count);
            return ja ? "制度の表 " + p.detail + " を読めません"
                      : "the table of rules " + p.detail + " cannot be read";
    }
    // Reached only by a kind the switch does not name.
    return {};
}

}  // namespace

// The reason alone, without the path or the value.
std::string reason(const FileProblem& p, Language language) { return why(p, language); }

// E.g. path entries.years, value 0 and kind Years give "entries.years: 0: the term is 1 to 99
// years"; an empty path or value is left out with its colon.
std::string describe(const FileProblem& p, Language language) {
    std::string line;
    if (!p.path.empty()) line += p.path + ": ";
    if (!p.value.empty()) line += p.value + ": ";
    return line + why(p, language);
}

namespace {

// Declared here because check, below, calls it.
std::optional<FileProblem> checkOne(const Plan& plan, std::optional<schedule::Schedule>& scheduled);

}  // namespace

// Moves a problem found in the second part under secondLoan: entries.years becomes
// secondLoan.years, entries becomes secondLoan, prepayments[1].amount becomes
// secondLoan.prepayments[1].amount; schedule paths and an empty path stay as they are.
FileProblem inSecondLoan(FileProblem problem) {
    std::string& path = problem.path;
    const std::string_view entries = "entries";
    if (path == entries)
        path = "secondLoan";
    else if (path.starts_with("entries."))
        path = "secondLoan" + path.substr(entries.size());
    // The start and bonus months are the plan's, shared by both loans.
    else if (!path.empty() && !path.starts_with("schedule."))
        path = "secondLoan." + path;
    return problem;
}

std::optional<FileProblem> check(const Plan& plan) {
    // A one-loan plan is checked as it is; otherwise the first part without its second loan, then
    // the second loan's own rule, then the second part. The schedules run here are not kept.
    std::optional<schedule::Schedule> unused;
    if (!plan.secondLoan) return checkOne(plan, unused);
    Plan first = plan;
    first.secondLoan.reset();
    if (std::optional<FileProblem> problem = checkOne(first, unused)) return problem;
    const SecondLoan& second = *plan.secondLoan;
    // Refused before the second part runs: a ミックスローン's credit is the plan's.
    if (second.kind == LoanKind::Mix && second.taxCredit)
        return problemAt(Kind::UnknownKey, "secondLoan.taxCredit");
    if (std::optional<FileProblem> problem = checkOne(partOf(plan, 2), unused))
        return inSecondLoan(std::move(*problem));
    return std::nullopt;
}

namespace {

std::optional<FileProblem> checkOne(const Plan& plan,
                                    std::optional<schedule::Schedule>& scheduled) {
    // Amounts are checked before the page runs, so a negative or oversized one is refused in the
    // file's terms, e.g. a loan of -1 as an amount at entries.loan.
    for (const bool bonus : {false, true}) {
        const std::int64_t yen = bonus ? plan.bonusAmount : plan.amount;
        if (!amountInRange(yen))
            return problemAt(Kind::Amount, amountPath(plan, bonus), std::to_string(yen));
    }
    // An empty rate is left for the page to refuse as missing.
    if (!plan.rate.empty() && !readableRate(plan.rate))
        return problemAt(Kind::Rate, "entries.rate", quoted(plan.rate));
    // The page's own refusals first, in the order it checks its boxes.
    const Answer answer = calculate(plan);
    // The refusal sits at the box pathOf names and shows that box's value, e.g. entries.rate with
    // the rate quoted.
    if (!answer.quote) {
        const std::string path = pathOf(plan, answer.refusal);
        FileProblem p = problemAt(Kind::Page, path, valueAt(plan, path));
        p.refusal = answer.refusal;
        return p;
    }
    // Years are held to 1 to 99 even once the page has given a quote.
    if (plan.years < 1 || plan.years > 99)
        return problemAt(Kind::Years, "entries.years", std::to_string(plan.years));
    // The start month is written as text and read back, so a month readMonth would refuse is
    // refused here too.
    if (!readMonth(monthText(plan.schedule.start)))
        return problemAt(Kind::Month, "schedule.start", quoted(monthText(plan.schedule.start)));
    if (!validBonusMonths(plan.schedule.bonusMonths))
        return problemAt(Kind::BonusMonths, "schedule.bonusMonths",
                         "[" + std::to_string(plan.schedule.bonusMonths[0]) + "," +
                             std::to_string(plan.schedule.bonusMonths[1]) + "]");
    for (std::size_t i = 0; i < plan.prepayments.size(); ++i) {
        const PrepaymentEntry& e = plan.prepayments[i];
        const std::string path = element("prepayments", i);
        // A negative amount is the engine's to refuse, in its words.
        if (e.amount > kLargestAmount || e.amount < -kLargestAmount)
            return problemAt(Kind::Amount, path + ".amount", std::to_string(e.amount));
        // toBonus, unlike amount, may not be negative.
        if (!amountInRange(e.toBonus))
            return problemAt(Kind::Amount, path + ".toBonus", std::to_string(e.toBonus));
    }
    for (std::size_t i = 0; i < plan.rateChanges.size(); ++i)
        if (!static_cast<bool>(parseRate(plan.rateChanges[i].rate)))
            return problemAt(Kind::Rate, element("rateChanges", i) + ".rate",
                             quoted(plan.rateChanges[i].rate));

    if (const std::optional<FileProblem> problem = costsProblem(plan.costs)) return problem;
    if (plan.taxCredit) {
        const tax_credit::CreditInputs& in = *plan.taxCredit;
        if (!readMonth(monthText(in.moveIn)))
            return problemAt(Kind::Month, "taxCredit.moveIn", quoted(monthText(in.moveIn)));
        const std::pair<const char*, std::optional<Money>> amounts[] = {
            {"taxCredit.price", in.price},
            {"taxCredit.income", in.income},
            {"taxCredit.incomeTax", in.incomeTax},
            {"taxCredit.taxableIncome", in.taxableIncome}};
        for (const auto& [path, amount] : amounts)
            if (amount && !amountInRange(wholeYen(*amount)))
                return problemAt(Kind::Amount, path, std::to_string(wholeYen(*amount)));
        // incomeTax and taxableIncome must come as a pair; the absent one is named.
        if (in.incomeTax.has_value() != in.taxableIncome.has_value())
            return problemAt(Kind::MissingKey,
                             in.incomeTax ? "taxCredit.taxableIncome" : "taxCredit.incomeTax");
    }

    // The engine runs on the page's plan and the plan's events without costs; this run is the
    // schedule handed back for evaluateOne to reuse.
    const schedule::ReadEvents read = eventsOf(plan);
    const schedule::Plan page = schedule::planOf(*answer.quote);
    schedule::Outcome outcome = schedule::simulate(page, datesOf(plan), *read.events);
    if (!outcome.schedule) {
        const schedule::EventProblem events =
            schedule::eventProblem(outcome.problem, read, eventRows(plan));
        // The engine's problem is placed at the file key it concerns, with its value as written.
        auto [path, value] = pathOf(plan, events);
        FileProblem p = problemAt(Kind::Schedule, std::move(path), std::move(value));
        p.events = events;
        return p;
    }
    // The add-ons' instalments and the rate they come to; the stamp tax is the table's, which
    // the figures read.
    costs::Costs withoutStampTax = plan.costs;
    withoutStampTax.stampTax = costs::StampTax::None;
    // A zero total is passed here; the real total needs the stamp-tax table and is reckoned in
    // evaluateQuote.
    const costs::CostedPlan costed = costs::withCosts(page, *read.events, withoutStampTax, Money());
    if (costed.problem.kind != costs::Problem::Kind::None) {
        FileProblem p =
            problemAt(Kind::Costs, costed.problem.kind == costs::Problem::Kind::InsuranceDates
                                       ? "costs.insuranceFrom"
                                       : "costs");
        p.costs = costed.problem;
        return p;
    }
    // The schedule is handed out only when every check has passed.
    scheduled = std::move(outcome.schedule);
    return std::nullopt;
}

}  // namespace

std::optional<FileProblem> check(const Plan& plan, std::optional<schedule::Schedule>& scheduled) {
    // A two-loan plan has no single schedule to hand back, so scheduled is left as it was.
    if (plan.secondLoan) return check(plan);
    return checkOne(plan, scheduled);
}

ReadPlan readPlan(std::string_view bytes) {
    ReadPlan out;
    // More than kLargestFile bytes are refused before parsing, keeping the byte count for the
    // message.
    if (bytes.size() > kLargestFile) {
        out.problem = problemAt(Kind::TooLarge, {});
        out.problem.count = bytes.size();
        return out;
    }
    StrictBuilder builder;
    // sax_parse stops when a handler returns false; the builder's own problem, when set, is the
    // one reported, otherwise a bare not-JSON problem.
    const bool parsed = json::sax_parse(bytes.begin(), bytes.end(), &builder);
    if (!parsed || builder.problem) {
        out.problem = builder.problem ? *builder.problem : problemAt(Kind::NotJson, {});
        return out;
    }
    try {
        // Reader throws at the first bad value; a plan that reads through is then checked against
        // the rules.
        Plan plan = Reader(builder.floatTexts).plan(builder.root);
        if (std::optional<FileProblem> problem = check(plan)) {
            out.problem = std::move(*problem);
            return out;
        }
        out.plan = std::move(plan);
    } catch (const Stop& stop) {
        // Any Stop from Reader becomes the problem, and the plan stays empty.
        out.problem = stop.problem;
    }
    return out;
}

ReadPlan readPlanFile(const std::string& path) {
    ReadPlan out;
    // The caller names the file.
    const auto fail = [&out](int error) {
        // Unreadable keeps the errno in count, for unreadableWords.
        out.problem = problemAt(Kind::Unreadable, {});
        out.problem.count = static_cast<std::size_t>(error);
        return out;
    };
    // Not blocking on a pipe or a device: only a regular file is read.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(errno);
    struct stat info;
    if (fstat(fd, &info) != 0) {
        // errno is saved before close, which could change it.
        const int error = errno;
        close(fd);
        return fail(error);
    }
    // A directory is reported as EISDIR, anything else that is not regular as EINVAL, so both are
    // worded as not a regular file.
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        return fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    std::string bytes;
    char buffer[65536];
    // Reading stops once more than kLargestFile bytes are held, so a huge file costs at most one
    // buffer past the limit; readPlan then refuses it as too large.
    while (bytes.size() <= kLargestFile) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // An interrupted read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            return fail(error);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    // The bytes are parsed only after the file is closed.
    out = readPlan(bytes);
    // Only so much was read: the size is the file's.
    if (!out.plan && out.problem.kind == Kind::TooLarge)
        out.problem.count = static_cast<std::size_t>(info.st_size);
    return out;
}

std::string writePlan(const Plan& plan) {
    // Indented by two spaces and ended with a newline; invalid UTF-8 in a text is replaced rather
    // than throwing.
    return document(plan).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
           "\n";
}

}  // namespace polvenka::plan
