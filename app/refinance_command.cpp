#include "app/refinance_command.h"

#include <QDate>

#include "app/calc_costs.h"
#include "app/calc_events.h"
#include "app/calc_plan.h"
#include "app/calc_tax_credit.h"
#include "app/command_words.h"
#include "app/refusal_messages.h"
#include "app/rule_tables.h"
#include "core/rate.h"
#include "pages/loan_page.h"
#include "plan/plan.h"
#include "plan/plan_figures.h"
#include "refinance/refinance.h"
#include "refinance/refusal_text.h"

namespace polvenka::app {

namespace {

const QString kCommand = QStringLiteral("refinance");

QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

CommandLineAnswer refused(const QString& what) { return refusedCommand(kCommand, what); }

// The current loan's options by form; the event options go with --loan alone, but
// --payment-rounding, which the new loan follows too.
const char* const kLoanOptions[] = {"loan", "bonus-part", "years"};
const char* const kStatementOptions[] = {"balance", "remaining-months", "payment"};

// A whole number written in ASCII digits.
std::optional<int> countOf(const QString& value) {
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || value.startsWith(QLatin1Char('+'))) return std::nullopt;
    return n;
}

struct Percent {
    std::optional<Rate> rate;
    QString refusal;
};
// A rate as a rate box takes it, refused in --rate's words.
Percent percentOf(const Options& options, const char* name, Language language) {
    const QString value = options.value(name);
    const QString subject = QStringLiteral("--") + QLatin1String(name);
    if (value.contains(QLatin1Char(',')))
        return {std::nullopt,
                inLanguage(language, "%1 is written with a decimal point and no comma: %2",
                           "%1 はカンマを付けず小数点で書いてください: %2")
                    .arg(subject, value)};
    const std::string text = value.toStdString();
    const RateReading reading = parseRate(text);
    if (!reading)
        return {std::nullopt,
                qs(language == Language::Japanese
                       ? rateProblemJapanese(subject.toStdString(), reading.problem, text)
                       : rateProblemEnglish(subject.toStdString(), reading.problem, text))};
    return {*reading, {}};
}

QString month(schedule::YearMonth m) { return qs(plan::monthText(m)); }

// The option whose value a refusal of the library concerns, if there is one.
const char* optionOf(refinance::Refusal::Kind kind, bool statement) {
    using K = refinance::Refusal::Kind;
    switch (kind) {
        case K::After:
            return "after";
        case K::Balance:
            return "balance";
        case K::MonthsLeft:
            return "remaining-months";
        case K::Payment:
            return statement ? "payment" : nullptr;
        case K::NewYears:
            return "new-years";
        case K::NewBonusPart:
            return "new-bonus-part";
        case K::Refund:
            return "guarantee-refund";
        case K::TaxCredit:
            return "move-in";
        default:
            return nullptr;
    }
}

}  // namespace

CommandLineAnswer answerRefinance(const QStringList& arguments, Language language,
                                  schedule::YearMonth nextMonth) {
    auto say = [language](const char* english, const char* japanese) {
        return inLanguage(language, english, japanese);
    };
    std::vector<OptionRule> known{{"plan", true},
                                  {"loan", true},
                                  {"bonus-part", true},
                                  {"years", true},
                                  {"rate", true},
                                  {"balance", true},
                                  {"remaining-months", true},
                                  {"payment", true},
                                  {"after", true},
                                  {"new-rate", true},
                                  {"new-years", true},
                                  {"new-bonus-part", true},
                                  {"guarantee-refund", true}};
    known.insert(known.end(), std::begin(kEventOptions), std::end(kEventOptions));
    known.insert(known.end(), std::begin(kCostOptions), std::end(kCostOptions));
    known.insert(known.end(), std::begin(kTaxCreditOptions), std::end(kTaxCreditOptions));
    const Options options = readOptions(arguments, known, language);
    if (!options.refusal.isEmpty()) return refused(options.refusal);
    if (options.has("help")) return {0, refinanceUsage(language), QString()};

    // Which form the current loan is given in: one of three.
    const char* given = nullptr;
    for (const char* name : {"plan", "loan", "balance"}) {
        if (!options.has(name)) continue;
        if (given)
            return refused(say("--%1 and --%2 go one at a time", "--%1 と --%2 は一緒に使えません")
                               .arg(QLatin1String(given), QLatin1String(name)));
        given = name;
    }
    if (!given)
        return refused(say("give the current loan: --plan FILE, --loan YEN or --balance YEN",
                           "現在のローンを指定してください: --plan ファイル、--loan 額、"
                           "--balance 額のどれか"));
    const QString form = QLatin1String(given);
    const bool statementForm = form == QLatin1String("balance");
    // Options of another form than the one given.
    auto foreign = [&](const char* name) -> std::optional<CommandLineAnswer> {
        if (!options.has(name)) return std::nullopt;
        return refused(say("--%1 does not go with --%2", "--%1 は --%2 と一緒に使えません")
                           .arg(QLatin1String(name), form));
    };
    for (const char* name : kLoanOptions)
        if (form != QLatin1String("loan"))
            if (auto r = foreign(name)) return *r;
    for (const char* name : kStatementOptions)
        if (!statementForm)
            if (auto r = foreign(name)) return *r;
    if (form == QLatin1String("plan") && options.has("rate")) return *foreign("rate");
    // The credit's inputs: a plan's own, or options with a loan; a statement has none.
    const QString creditOption = firstTaxCreditOption(options);
    if (form == QLatin1String("plan") && !creditOption.isEmpty())
        return *foreign(creditOption.mid(2).toLatin1().constData());
    if (statementForm && !creditOption.isEmpty()) {
        const refinance::Refusal r{refinance::Refusal::Kind::CreditStatement, {}, {}};
        return refused(creditOption + QStringLiteral(": ") +
                       qs(language == Language::Japanese ? refinance::refusalJapanese(r)
                                                         : refinance::refusalEnglish(r)));
    }
    for (const OptionRule& rule : kEventOptions)
        if (form != QLatin1String("loan") &&
            QLatin1String(rule.name) != QLatin1String("payment-rounding"))
            if (auto r = foreign(rule.name)) return *r;
    if (statementForm && options.has("after"))
        return refused(
            say("--after goes with --plan or --loan: a statement starts at its next "
                "instalment",
                "--after は --plan か --loan と一緒に指定します: 残高からの計算は次の"
                "返済から始まります"));
    for (const char* name : {"after", "new-rate", "new-years"}) {
        if (QLatin1String(name) == QLatin1String("after") && statementForm) continue;
        if (!options.has(name))
            return refused(say("--%1 is missing", "--%1 がありません").arg(QLatin1String(name)));
    }
    if (statementForm)
        for (const char* name : {"remaining-months", "rate"})
            if (!options.has(name))
                return refused(
                    say("--%1 is missing", "--%1 がありません").arg(QLatin1String(name)));

    // The rounding of the new loan's level payments, and of a current loan given by options.
    schedule::PaymentRounding rounding = schedule::PaymentRounding::Nearest;
    if (options.has("payment-rounding")) {
        const QString value = options.value("payment-rounding");
        if (value == QLatin1String("down"))
            rounding = schedule::PaymentRounding::Down;
        else if (value != QLatin1String("nearest"))
            return refused(say("--payment-rounding %1 is neither nearest nor down",
                               "--payment-rounding %1 は nearest でも down でもありません")
                               .arg(value));
    }

    int after = 0;
    if (!statementForm) {
        const std::optional<int> n = countOf(options.value("after"));
        if (!n)
            return refused(say("--after is not a number of monthly instalments: %1",
                               "--after が毎月返済の回数ではありません: %1")
                               .arg(options.value("after")));
        after = *n;
    }

    refinance::Input input;
    if (form == QLatin1String("plan")) {
        const PlanFileRead read = readPlanFile(options.value("plan"), language);
        if (!read.plan)
            return refused(
                QStringLiteral("--plan %1: %2").arg(options.value("plan"), read.refusal));
        // The loan as the plan runs it: with its costs (borrowed ones in its principal, rate
        // add-ons in its rates), its dates and its events.
        const plan::Evaluation evaluated = evaluateInstalled(*read.plan);
        if (!evaluated.figures)
            return refused(QStringLiteral("--plan %1: ").arg(options.value("plan")) +
                           qs(plan::describe(evaluated.problem, language == Language::Japanese
                                                                    ? plan::Language::Japanese
                                                                    : plan::Language::English)));
        const schedule::Schedule& s = evaluated.figures->schedule;
        schedule::Events events = s.events;
        events.paymentRounding = read.plan->schedule.paymentRounding;
        input.current = refinance::RunningLoan{s.plan, s.dates, events, after};
        // The plan's credit, on its year-end balances (a ミックスローン's on the two summed); a
        // ペアローン's two credits are two borrowers' and are not continued here.
        if (!read.plan->secondLoan || read.plan->secondLoan->kind == plan::LoanKind::Mix)
            input.taxCredit = read.plan->taxCredit;
    } else if (form == QLatin1String("loan")) {
        LoanFields fields;
        const char* const names[] = {"loan", "bonus-part"};
        std::string* const boxes[] = {&fields.txtMoney, &fields.txtMoneyB};
        for (int i = 0; i < 2; ++i) {
            const std::optional<std::string> text =
                boxText(EntryKind::Amount, options.value(names[i]));
            if (!text) return refused(notAnAmount(names[i], options.value(names[i]), language));
            *boxes[i] = *text;
        }
        const std::optional<std::string> years = boxText(EntryKind::Years, options.value("years"));
        if (!years) return refused(notATerm(options.value("years"), language));
        fields.txtYear = *years;
        if (options.has("rate")) {
            const Percent rate = percentOf(options, "rate", language);
            if (!rate.rate) return refused(rate.refusal);
        }
        fields.txtRate = options.value("rate").toStdString();
        const Answer answer = LoanPage::calculate(fields);
        if (!answer.quote) return refused(refusalMessage(answer.refusal, language, options));
        const schedule::Plan plan = schedule::planOf(*answer.quote);
        const CalcEvents events = readCalcEvents(options, plan.years * 12, language);
        if (!events.events) return refused(events.refusal);
        schedule::Events e = *events.events;
        e.paymentRounding = rounding;
        // Started `after` months before the new loan's first instalment.
        const schedule::Dates dates{schedule::addMonths(nextMonth, -after), {6, 12}};
        input.current = refinance::RunningLoan{plan, dates, e, after};
        if (!creditOption.isEmpty()) {
            const CalcTaxCredit credit = readTaxCredit(options, language);
            if (!credit.inputs) return refused(credit.refusal);
            input.taxCredit = credit.inputs;
        }
    } else {
        refinance::Statement st;
        const std::optional<Money> balance = yenOf(options.value("balance"));
        if (!balance) return refused(notAnAmount("balance", options.value("balance"), language));
        st.balance = *balance;
        const std::optional<int> months = countOf(options.value("remaining-months"));
        if (!months)
            return refused(say("--remaining-months is not a number of monthly instalments: %1",
                               "--remaining-months が毎月返済の回数ではありません: %1")
                               .arg(options.value("remaining-months")));
        st.monthsLeft = *months;
        const Percent rate = percentOf(options, "rate", language);
        if (!rate.rate) return refused(rate.refusal);
        st.rate = *rate.rate;
        if (options.has("payment")) {
            const std::optional<Money> payment = yenOf(options.value("payment"));
            if (!payment)
                return refused(notAnAmount("payment", options.value("payment"), language));
            st.monthlyPayment = *payment;
        }
        st.rounding = rounding;
        st.dates = {nextMonth, {6, 12}};
        input.current = st;
    }

    // The new loan.
    refinance::NewLoan& n = input.next;
    const Percent newRate = percentOf(options, "new-rate", language);
    if (!newRate.rate) return refused(newRate.refusal);
    n.rate = *newRate.rate;
    const std::optional<std::string> newYears =
        boxText(EntryKind::Years, options.value("new-years"));
    if (!newYears || newYears->empty())
        return refused(say("--new-years is not a term of 1 to 99 years: %1",
                           "--new-years が1から99までの年数ではありません: %1")
                           .arg(options.value("new-years")));
    n.years = std::stoi(*newYears);
    n.rounding = rounding;
    for (const char* name : {"new-bonus-part", "guarantee-refund"}) {
        if (!options.has(name)) continue;
        const std::optional<Money> yen = yenOf(options.value(name));
        if (!yen) return refused(notAnAmount(name, options.value(name), language));
        if (QLatin1String(name) == QLatin1String("new-bonus-part")) n.bonusPart = *yen;
        if (QLatin1String(name) == QLatin1String("guarantee-refund")) n.guaranteeRefund = *yen;
    }
    const CalcCosts costs = readCalcCosts(options, language);
    if (!costs.costs) return refused(costs.refusal);
    n.costs = *costs.costs;
    if (n.costs.stampTax == costs::StampTax::Auto) {
        const StampTaxBands bands = readStampTaxBands(language);
        if (!bands.table) return refused(bands.refusal);
        input.stampTaxBands = bands.table->bands;
    }

    if (input.taxCredit) {
        const InstalledTables& tables = installedTables();
        if (!tables.taxCredit)
            return refused(
                qs(plan::describe(*tables.taxCreditProblem, language == Language::Japanese
                                                                ? plan::Language::Japanese
                                                                : plan::Language::English)));
        input.creditTable = &*tables.taxCredit;
    }

    const refinance::Outcome outcome = refinance::compare(input);
    if (!outcome.comparison) {
        const refinance::Refusal& r = outcome.refusal;
        if (r.kind == refinance::Refusal::Kind::Costs)
            return refused(costRefusal(r.costs, language));
        const QString words = qs(language == Language::Japanese ? refinance::refusalJapanese(r)
                                                                : refinance::refusalEnglish(r));
        if (const char* name = optionOf(r.kind, statementForm); name && options.has(name))
            return refused(
                QStringLiteral("--%1 %2: ").arg(QLatin1String(name), options.value(name)) + words);
        return refused(words);
    }
    const refinance::Comparison& c = *outcome.comparison;
    const auto yen = [](Money m) { return qs(schedule::formatYen(m)); };
    const auto months = [](int count) { return QStringLiteral("%1か月").arg(count); };
    std::vector<std::pair<QString, QString>> lines{
        {QStringLiteral("借換時の残高"), yen(c.payoff)},
        {QStringLiteral("現在 毎月返済額"), yen(c.current.firstMonthly)},
        {QStringLiteral("現在 賞与返済額"), yen(c.current.firstBonus)},
        {QStringLiteral("現在 残りの返済総額"), yen(c.current.payments)},
        {QStringLiteral("現在 残りの利息"), yen(c.current.interest)},
        {QStringLiteral("現在 残りの期間"), months(c.current.months)},
        {QStringLiteral("借換後 借入額"),
         yen(add(c.newSchedule.plan.monthlyPrincipal, c.newSchedule.plan.bonusPrincipal)
                 .value_or(Money()))},
        {QStringLiteral("借換後 毎月返済額"), yen(c.next.firstMonthly)},
        {QStringLiteral("借換後 賞与返済額"), yen(c.next.firstBonus)},
        {QStringLiteral("借換後 返済総額"), yen(c.next.payments)},
        {QStringLiteral("借換後 利息総額"), yen(c.next.interest)},
        {QStringLiteral("借換後 期間"), months(c.next.months)},
        {QStringLiteral("諸費用合計"), yen(c.costs.total)},
    };
    for (const costs::ItemAmount& item : c.costs.items)
        lines.emplace_back(qs(costs::caption(item.item)), yen(item.amount));
    lines.emplace_back(QStringLiteral("諸費用の支払い"),
                       c.costsBorrowed ? QStringLiteral("借入に含める") : QStringLiteral("現金"));
    lines.emplace_back(QStringLiteral("保証料の返戻"), yen(c.refund));
    lines.emplace_back(QStringLiteral("借換後の負担合計"), yen(c.newTotal));
    lines.emplace_back(QStringLiteral("借り換えメリット"),
                       (c.merit > Money() ? QStringLiteral("+") : QString()) + yen(c.merit));
    lines.emplace_back(
        QStringLiteral("損益分岐"),
        c.breakEven
            ? QStringLiteral("%1か月目（%2）")
                  .arg(*c.breakEven)
                  .arg(month(schedule::addMonths(c.newSchedule.dates.start, *c.breakEven - 1)))
            : QStringLiteral("なし"));
    // The credits of the years from the new loan's first instalment's, as each loan runs.
    if (const std::optional<refinance::Credits>& k = c.credits) {
        const auto signedYen = [&yen](Money m) {
            return (m > Money() ? QStringLiteral("+") : QString()) + yen(m);
        };
        lines.emplace_back(QStringLiteral("現在 残りの控除"), yen(k->currentLeft));
        lines.emplace_back(QStringLiteral("借換後 残りの控除"), yen(k->nextLeft));
        lines.emplace_back(QStringLiteral("控除の差"),
                           signedYen(subtract(k->nextLeft, k->currentLeft).value_or(Money())));
        lines.emplace_back(QStringLiteral("控除後の借り換えメリット"),
                           signedYen(k->meritWithCredit));
    }
    return {0, captionLines(lines), QString()};
}

CommandLineAnswer runRefinance(const QStringList& arguments, Language language) {
    const QDate next = QDate::currentDate().addMonths(1);
    return answerRefinance(arguments, language, {next.year(), next.month()});
}

QString refinanceUsage(Language language) {
    if (language == Language::Japanese) {
        return QStringLiteral(
            "使い方: polvenka refinance --plan ファイル --after N 新しいローン [諸費用]\n"
            "        polvenka refinance --loan 額 [--bonus-part 額] --years 年 --rate 利率\n"
            "                           [繰上げ返済・金利変更] --after N 新しいローン [諸費用]\n"
            "        polvenka refinance --balance 額 --remaining-months M --rate 利率\n"
            "                           [--payment 額] 新しいローン [諸費用]\n"
            "借り換えで得になるか、何か月目から得になるかを計算します。現在のローンの残りの返済と、"
            "\n"
            "その残高を返す新しいローンの返済＋現金で払う諸費用−保証料の返戻とを比べます。\n"
            "\n"
            "現在のローン:\n"
            "  --plan ファイル       保存したプラン（.polvenka）。日付・繰上げ返済・金利の行も\n"
            "                        プランのとおり\n"
            "  --loan 額 [--bonus-part 額] --years 年 --rate 利率\n"
            "                        借入額→返済額と同じ入力。calc の --prepay・--prepay-every・\n"
            "                        --rate-change・--payment-rules・--unpaid-interest・--method\n"
            "                        も指定できます。初回は --after か月前とします\n"
            "  --after N             N回目の毎月返済（とその月の賞与返済・繰上げ返済）の直後に\n"
            "                        借り換えます。残高と未払利息を新しいローンで返します\n"
            "  --balance 額 --remaining-months M --rate 利率 [--payment 額]\n"
            "                        返済予定表の残高・残りの回数・金利から。毎月返済額を省略する\n"
            "                        と、残高をM回で返す元利均等の返済額（端数は\n"
            "                        --payment-rounding のとおり）。次の返済から比べます\n"
            "新しいローン（借入額は借換時の残高、諸費用を借りるときはそれを加えた額）:\n"
            "  --new-rate 利率       年利率（％）\n"
            "  --new-years 年        期間（1～99）\n"
            "  --new-bonus-part 額   うち賞与返済分\n"
            "  --payment-rounding nearest|down\n"
            "                        返済額の端数を四捨五入（既定）か切り捨て\n"
            "諸費用（新しい借入額に対して。calc と同じオプションに加えて）:\n"
            "  --fee-rate 率 | --fee 額, --guarantee 額 | --guarantee-rate 率,\n"
            "  --insurance-rate 率[:開始回[:終了回]], --stamp-tax auto|none,\n"
            "  --registration-tax refinance|purchase|none（借換えは refinance: 0.4％）,\n"
            "  --scrivener 額, --other-costs 額, --borrow-costs\n"
            "  --properties N        旧抵当権を抹消する不動産の件数（1件1,000円の登録免許税）\n"
            "  --repayment-fee 額    旧ローンの完済手数料\n"
            "  --guarantee-refund 額 旧ローンの保証料の返戻額\n"
            "住宅ローン控除（プランに入力があればそのプランの、--loan では calc と同じ\n"
            "--move-in・--house・--household・--price・--income・--income-tax・\n"
            "--taxable-income で）: "
            "新しいローンの初回の年から入居時の控除期間の残りの年について、\n"
            "各側の控除の合計とその差、控除後の借り換えメリットも表示します。借換後の借入額が\n"
            "借換直前の残高より多いときは、年末残高×借換直前の残高÷借換後の借入額（1円未満\n"
            "切り捨て）を年末残高とします。残高からの計算（--balance）では使えません。\n"
            "\n"
            "各側の毎月・賞与返済額、残りの返済総額、諸費用、借り換えメリット、損益分岐（累計の差が"
            "\n"
            "その月から最後まで借り換えの得であり続ける最初の月、なければ「なし」）を、\n"
            "1行に「見出し<TAB>数字」で表示します。\n"
            "  -h, --help            この使い方を表示して終了します。\n");
    }
    return QStringLiteral(
        "Usage: polvenka refinance --plan FILE --after N NEW_LOAN [costs]\n"
        "       polvenka refinance --loan YEN [--bonus-part YEN] --years N --rate PERCENT\n"
        "                          [event options] --after N NEW_LOAN [costs]\n"
        "       polvenka refinance --balance YEN --remaining-months M --rate PERCENT\n"
        "                          [--payment YEN] NEW_LOAN [costs]\n"
        "Whether refinancing pays, and from which month: the current loan's payments left\n"
        "against the payments of a new loan that repays it, with the costs paid in cash, less\n"
        "the guarantee refund.\n"
        "\n"
        "The current loan:\n"
        "  --plan FILE             a saved plan (.polvenka), with its dates, prepayments and\n"
        "                          rate rows\n"
        "  --loan YEN [--bonus-part YEN] --years N --rate PERCENT\n"
        "                          as calc takes them, with calc's --prepay, --prepay-every,\n"
        "                          --rate-change, --payment-rules, --unpaid-interest and\n"
        "                          --method; its first instalment is --after months ago\n"
        "  --after N               refinance right after monthly instalment N (and the bonus\n"
        "                          instalment and prepayments of its month): the new loan\n"
        "                          repays the balance with the unpaid interest\n"
        "  --balance YEN --remaining-months M --rate PERCENT [--payment YEN]\n"
        "                          from the lender's statement; without --payment, the level\n"
        "                          payment of the balance over M months, rounded as\n"
        "                          --payment-rounding says; compared from its next instalment\n"
        "NEW_LOAN (its amount is the balance repaid, plus the costs when borrowed):\n"
        "  --new-rate PERCENT      the annual rate\n"
        "  --new-years N           the term, 1 to 99 years\n"
        "  --new-bonus-part YEN    the part of it repaid at bonus times\n"
        "  --payment-rounding nearest|down\n"
        "                          round level payments to the nearest yen (default) or down\n"
        "Costs (on the new loan's amount): calc's --fee-rate | --fee, --guarantee |\n"
        "--guarantee-rate, --insurance-rate, --stamp-tax, --registration-tax (refinance: 0.4 %),\n"
        "--scrivener, --other-costs and --borrow-costs, and:\n"
        "  --properties N          properties whose old mortgage is discharged (1,000 yen of\n"
        "                          registration tax each)\n"
        "  --repayment-fee YEN     the old lender's fee for repaying in full\n"
        "  --guarantee-refund YEN  the old guarantee fee paid back\n"
        "The tax credit (住宅ローン控除: a plan's own inputs, or with --loan calc's --move-in,\n"
        "--house, --household, --price, --income, --income-tax and --taxable-income): each\n"
        "side's credits in the years from the new loan's first instalment's to the end of the\n"
        "move-in's credit years, their difference and 借り換えメリット net of it. When the new\n"
        "loan is larger than the balance just before refinancing, each year-end balance of the\n"
        "new loan counts as balance x (balance before / new loan), rounded down to the yen.\n"
        "Not with --balance: a statement has no first instalment to count from.\n"
        "\n"
        "Prints each side's monthly and bonus payments, the payments left, the costs,\n"
        "借り換えメリット and 損益分岐 (the first month from which the cumulative difference\n"
        "stays in favour of refinancing to the end, or なし), one \"caption<TAB>figure\" line\n"
        "each.\n"
        "  -h, --help              show this usage and exit\n");
}

}  // namespace polvenka::app
