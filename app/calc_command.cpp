#include "app/calc_command.h"

#include <QDate>
#include <QRegularExpression>
#include <array>

#include "app/calc_costs.h"
#include "app/calc_events.h"
#include "app/calc_plan.h"
#include "app/calc_tax_credit.h"
#include "app/command_words.h"
#include "app/data_files.h"
#include "app/refusal_messages.h"
#include "app/rule_tables.h"
#include "app/whole_file.h"
#include "core/rate.h"
#include "costs/cost_conditions.h"
#include "pages/loan_page.h"
#include "pages/repayment_page.h"
#include "plan/plan_figures.h"
#include "plan/plan_file.h"
#include "schedule/text/event_summary.h"
#include "schedule/text/loan_conditions.h"
#include "schedule/text/schedule_table.h"
#include "tax_credit/credit_text.h"

namespace polvenka::app {

namespace {

const QString kCommand = QStringLiteral("calc");

QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

// The captions of the page's result labels, in their order on the page.
std::array<QString, 3> resultCaptions(PageKind page) {
    if (page == PageKind::Loan)
        return {QStringLiteral("毎月返済額"), QStringLiteral("賞与増額分"),
                QStringLiteral("返済総額")};
    return {QStringLiteral("借入額"), QStringLiteral("内、賞与"), QStringLiteral("返済総額")};
}

QString resultLines(const Quote& quote) {
    const std::array<QString, 3> captions = resultCaptions(quote.page);
    const std::array<std::string, 3> figures = shownTexts(quote);
    return captionLines({{captions[0], qs(figures[0])},
                         {captions[1], qs(figures[1])},
                         {captions[2], qs(figures[2])}});
}

// The schedule window's totals, series by series as its rows list them, and the difference
// from the page's total that it explains below them.
std::vector<std::pair<QString, QString>> seriesLines(const schedule::Schedule& s) {
    std::vector<std::pair<QString, QString>> lines;
    const std::pair<const char*, const schedule::Totals*> series[] = {
        {"毎月分", &s.monthly}, {"賞与分", &s.bonus}, {"合計", &s.all}};
    for (const auto& [name, totals] : series) {
        const std::pair<const char*, Money> columns[] = {
            {"返済額", totals->payment}, {"元金", totals->principal}, {"利息", totals->interest}};
        for (const auto& [column, amount] : columns)
            lines.emplace_back(
                QString::fromUtf8(name) + QLatin1Char(' ') + QString::fromUtf8(column),
                qs(schedule::formatYen(amount)));
    }
    return lines;
}

QString summaryLines(const schedule::Schedule& s, const schedule::Plan& page) {
    std::vector<std::pair<QString, QString>> lines = seriesLines(s);
    // With events or costs the page's total is of another loan: said in the window's sentence
    // instead.
    if (s.events != schedule::Events{} || s.plan != page) {
        lines.emplace_back(QStringLiteral("返済総額について"),
                           qs(schedule::differenceNote(s, page)));
    } else {
        const QString sign = s.difference > Money() ? QStringLiteral("+") : QString();
        lines.emplace_back(QStringLiteral("返済総額との差"),
                           sign + qs(schedule::formatYen(s.difference)));
    }
    return captionLines(lines);
}

// What the events change: the prepayments' and the rate changes' comparisons where there are
// any, and the other method's where the method was chosen.
// The rate's comparison only where rate rows were given: the rows an insurance add-on brings are
// costs, said with the costs.
QString eventLines(const schedule::Schedule& s, bool methodChosen, bool rateRowsGiven = true) {
    std::vector<schedule::SummaryLine> all = schedule::prepaymentSummary(s);
    for (auto more :
         {rateRowsGiven ? schedule::rateSummary(s) : std::vector<schedule::SummaryLine>{},
          methodChosen ? schedule::methodSummary(s) : std::vector<schedule::SummaryLine>{}})
        all.insert(all.end(), more.begin(), more.end());
    std::vector<std::pair<QString, QString>> lines;
    for (const auto& [caption, figure] : all) lines.emplace_back(qs(caption), qs(figure));
    return captionLines(lines);
}

// 諸費用合計 and each item, 総支払額 and 実質年率.
QString costLines(const schedule::Schedule& s, const costs::Costs& c,
                  const costs::Reckoned& reckoned) {
    std::vector<std::pair<QString, QString>> lines;
    lines.emplace_back(QStringLiteral("諸費用合計"), qs(schedule::formatYen(reckoned.total)));
    for (const costs::ItemAmount& item : reckoned.items)
        lines.emplace_back(qs(costs::caption(item.item)), qs(schedule::formatYen(item.amount)));
    const std::optional<Money> total = costs::totalPaid(s, c, reckoned.total);
    lines.emplace_back(QStringLiteral("総支払額"),
                       total ? qs(schedule::formatYen(*total)) : QString());
    const std::optional<long> effective = costs::effectiveRate(s, reckoned.total);
    lines.emplace_back(QStringLiteral("実質年率"),
                       effective ? qs(costs::formatEffectiveRate(*effective)) : QString());
    return captionLines(lines);
}

// Two different months, as the window's two bonus month boxes take them.
std::optional<std::array<int, 2>> readBonusMonths(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,2}),([0-9]{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const std::array<int, 2> months{match.captured(1).toInt(), match.captured(2).toInt()};
    if (!plan::validBonusMonths(months)) return std::nullopt;
    return months;
}

// ---- A plan of two loans: its figures, the two loans' summed and each loan's.

QString withCaptionsAfter(const QString& prefix, const QString& lines) {
    if (lines.isEmpty()) return lines;
    QStringList each = lines.split(QLatin1Char('\n'));
    for (QString& line : each)
        if (!line.isEmpty()) line.prepend(prefix);
    return each.join(QLatin1Char('\n'));
}

// 諸費用合計 and each item, 総支払額 and 実質年率, read off the figures.
QString figureCostLines(const plan::Figures& f) {
    std::vector<std::pair<QString, QString>> lines;
    lines.emplace_back(QStringLiteral("諸費用合計"), qs(schedule::formatYen(f.costs.total)));
    for (const costs::ItemAmount& item : f.costs.items)
        lines.emplace_back(qs(costs::caption(item.item)), qs(schedule::formatYen(item.amount)));
    lines.emplace_back(QStringLiteral("総支払額"), qs(schedule::formatYen(f.paidInAll)));
    lines.emplace_back(
        QStringLiteral("実質年率"),
        f.effectiveRate ? qs(costs::formatEffectiveRate(*f.effectiveRate)) : QString());
    return captionLines(lines);
}

QString figureCreditLines(const plan::Figures& f) {
    if (!f.taxCredit) return {};
    std::vector<std::pair<QString, QString>> lines;
    for (const auto& [caption, figure] : tax_credit::creditLines(*f.taxCredit, f.paidInAll))
        lines.emplace_back(qs(caption), qs(figure));
    return captionLines(lines);
}

// What --summary adds for one loan of the plan: its totals, what its events change, its costs
// and its credit, as for a plan of that loan alone.
QString loanSummary(const plan::Plan& part, const plan::Figures& f) {
    return summaryLines(f.schedule, f.loan) +
           eventLines(f.schedule, false, !part.rateChanges.empty()) +
           (part.costs != costs::Costs{} ? figureCostLines(f) : QString()) + figureCreditLines(f);
}

// The options that go with a plan of two loans; any other changes a loan, which --loan-part
// picks.
bool goesWithTwoLoans(const QString& name) {
    for (const char* o : {"plan", "schedule", "summary", "csv"})
        if (name == QLatin1String(o)) return true;
    return false;
}

// calc --plan of two loans: the sum; --summary adds the sum's totals, costs and credit, then
// each loan's as "ローン1 …" and "ローン2 …" lines.
CalcAnswer answerTwoLoans(const plan::Plan& plan, const Options& given, Language language) {
    auto refuse = [](const QString& what) {
        return CalcAnswer{refusedCommand(kCommand, what), {}, {}, {}, {}};
    };
    for (const auto& [name, value] : given.inOrder)
        if (!goesWithTwoLoans(name))
            return refuse(inLanguage(language,
                                     "--%1 does not go with a plan of two loans: give --loan-part "
                                     "1 or 2 to change one of them",
                                     "--%1 は二つのローンのプランには使えません: 一方を変えるには "
                                     "--loan-part 1 か 2 を指定してください")
                              .arg(name));
    if (given.has("schedule") && given.has("summary"))
        return refuse(inLanguage(language, "--schedule and --summary go one at a time",
                                 "--schedule と --summary は一緒に使えません"));
    const plan::Evaluation e = evaluateInstalled(plan);
    if (!e.figures)
        return refuse(QStringLiteral("--plan %1: %2")
                          .arg(given.value("plan"),
                               qs(plan::describe(e.problem, language == Language::Japanese
                                                                ? plan::Language::Japanese
                                                                : plan::Language::English))));
    const plan::Figures& f = *e.figures;
    CalcAnswer calc;
    if (given.has("schedule")) {
        calc.answer.standardOutput = qs(schedule::delimitedText(f.schedule, '\t', "\n"));
    } else {
        QString out = resultLines(f.quote);
        if (given.has("summary")) {
            out += captionLines(seriesLines(f.schedule));
            if (plan.costs != costs::Costs{} || plan.secondLoan->costs != costs::Costs{})
                out += figureCostLines(f);
            out += figureCreditLines(f);
            for (const int part : {1, 2})
                out += withCaptionsAfter(
                    QStringLiteral("ローン%1 ").arg(part),
                    resultLines(f.loans[static_cast<std::size_t>(part - 1)].quote) +
                        loanSummary(plan::partOf(plan, part),
                                    f.loans[static_cast<std::size_t>(part - 1)]));
        }
        calc.answer.standardOutput = out;
    }
    if (given.has("csv")) {
        // Each loan's conditions, then the sum's rows.
        std::vector<schedule::Condition> conditions;
        for (const int part : {1, 2}) {
            const plan::Figures& loan = f.loans[static_cast<std::size_t>(part - 1)];
            std::vector<schedule::Condition> lines =
                schedule::conditionLines(loan.quote.page, loan.schedule);
            lines.insert(lines.end(), loan.costConditions.begin(), loan.costConditions.end());
            for (schedule::Condition& c : lines)
                c.caption = "ローン" + std::to_string(part) + " " + c.caption;
            conditions.insert(conditions.end(), lines.begin(), lines.end());
        }
        calc.csvPath = given.value("csv");
        calc.csvBytes = QByteArray::fromStdString(schedule::csvFile(conditions, f.schedule));
    }
    return calc;
}

}  // namespace

CalcAnswer answerCalc(const QStringList& arguments, Language language,
                      schedule::YearMonth defaultStart) {
    auto say = [language](const char* english, const char* japanese) {
        return inLanguage(language, english, japanese);
    };
    auto refuse = [](const QString& what) {
        return CalcAnswer{refusedCommand(kCommand, what), {}, {}, {}, {}};
    };

    std::vector<OptionRule> known{
        {"loan", true},      {"bonus-part", true}, {"payment", true},      {"bonus-payment", true},
        {"years", true},     {"rate", true},       {"schedule", false},    {"summary", false},
        {"csv", true},       {"start", true},      {"bonus-months", true}, {"plan", true},
        {"save-plan", true}, {"loan-part", true}};
    known.insert(known.end(), std::begin(kEventOptions), std::end(kEventOptions));
    known.insert(known.end(), std::begin(kCostOptions), std::end(kCostOptions));
    known.insert(known.end(), std::begin(kTaxCreditOptions), std::end(kTaxCreditOptions));
    const Options given = readOptions(arguments, known, language);
    if (!given.refusal.isEmpty()) return refuse(given.refusal);
    if (given.has("help")) return {{0, calcUsage(language), QString()}, {}, {}, {}, {}};

    // A plan's values are options before those given, which replace them.
    Options options = given;
    plan::Plan base;
    if (given.has("plan")) {
        const PlanFileRead read = readPlanFile(given.value("plan"), language);
        if (!read.plan)
            return refuse(QStringLiteral("--plan %1: %2").arg(given.value("plan"), read.refusal));
        base = *read.plan;
        if (given.has("loan-part")) {
            const QString part = given.value("loan-part");
            if (!base.secondLoan)
                return refuse(say("--loan-part goes with a plan of two loans; %1 has one",
                                  "--loan-part は二つのローンのプランに使います（%1 のローンは一つ"
                                  "です）")
                                  .arg(given.value("plan")));
            if (part != QLatin1String("1") && part != QLatin1String("2"))
                return refuse(
                    say("--loan-part is 1 or 2: %1", "--loan-part は 1 か 2 です: %1").arg(part));
            // One loan is a plan of its own, which the options then change as any plan.
            base = plan::partOf(base, part.toInt());
        } else if (base.secondLoan) {
            return answerTwoLoans(base, given, language);
        }
        options = readOptions(planArguments(base, given) + arguments, known, language);
        if (!options.refusal.isEmpty()) return refuse(options.refusal);
    }

    if (given.has("loan-part") && !given.has("plan"))
        return refuse(
            say("--loan-part picks one loan of a plan: give it with --plan",
                "--loan-part はプランのローンを選びます: --plan と一緒に指定してください"));
    const bool loanPage = options.has("loan") || options.has("bonus-part");
    const bool repaymentPage = options.has("payment") || options.has("bonus-payment");
    if (loanPage && repaymentPage)
        return refuse(say("--loan and --bonus-part go with neither --payment nor --bonus-payment",
                          "--loan・--bonus-part と --payment・--bonus-payment は一緒に使えません"));
    if (!loanPage && !repaymentPage)
        return refuse(
            say("give --loan (loan amount to repayments) or --payment (repayments to "
                "loan amount)",
                "--loan（借入額→返済額）か --payment（返済額→借入額）を指定してください"));
    if (options.has("schedule") && options.has("summary"))
        return refuse(say("--schedule and --summary go one at a time",
                          "--schedule と --summary は一緒に使えません"));
    const bool wantsSchedule =
        options.has("schedule") || options.has("summary") || options.has("csv");
    // The events change the schedule alone; the page's results stay as they are. A plan keeps
    // them.
    if (const QString event = firstEventOption(given);
        !event.isEmpty() && !wantsSchedule && !given.has("save-plan"))
        return refuse(say("%1 changes the schedule: give it with --schedule, --summary or --csv",
                          "%1 は返済予定表を変えます: --schedule・--summary・--csv のどれかと一緒"
                          "に指定してください")
                          .arg(event));
    // So do the costs; a plan keeps them too.
    if (const QString cost = firstCostOption(options);
        !cost.isEmpty() && !wantsSchedule && !given.has("save-plan"))
        return refuse(say("%1 changes the schedule: give it with --schedule, --summary or --csv",
                          "%1 は返済予定表を変えます: --schedule・--summary・--csv のどれかと一緒"
                          "に指定してください")
                          .arg(cost));
    const CalcCosts costs = readCalcCosts(options, language);
    if (!costs.costs) return refuse(costs.refusal);

    // The tax credit is a figure of the summary; a plan keeps its inputs.
    if (const QString credit = firstTaxCreditOption(options);
        !credit.isEmpty() && !options.has("summary") && !given.has("save-plan"))
        return refuse(say("%1 is a figure of the summary: give it with --summary",
                          "%1 は集計の数字です: --summary と一緒に指定してください")
                          .arg(credit));
    const CalcTaxCredit credit = readTaxCredit(options, language);
    if (!credit.refusal.isEmpty()) return refuse(credit.refusal);

    // The four entries as the page's boxes would hold them; an option left out is an empty box.
    std::array<std::string, 4> entries;
    const char* const amountOptions[2][2] = {{"loan", "bonus-part"}, {"payment", "bonus-payment"}};
    for (int i = 0; i < 2; ++i) {
        const char* name = amountOptions[loanPage ? 0 : 1][i];
        const std::optional<std::string> text = boxText(EntryKind::Amount, options.value(name));
        if (!text) return refuse(notAnAmount(name, options.value(name), language));
        entries[static_cast<std::size_t>(i)] = *text;
    }
    const std::optional<std::string> years = boxText(EntryKind::Years, options.value("years"));
    if (!years) return refuse(notATerm(options.value("years"), language));
    entries[2] = *years;
    // The rate as typed; a rate box takes no comma, which the page would read as grouping.
    const QString rate = options.value("rate");
    if (rate.contains(QLatin1Char(',')))
        return refuse(say("--rate is written with a decimal point and no comma: %1",
                          "--rate はカンマを付けず小数点で書いてください: %1")
                          .arg(rate));
    entries[3] = rate.toStdString();
    // Why a rate given is not one, before the page, which says only that it is not.
    if (!rate.isEmpty()) {
        if (const RateReading reading = parseRate(entries[3]); !reading)
            return refuse(qs(language == Language::Japanese
                                 ? rateProblemJapanese("--rate", reading.problem, entries[3])
                                 : rateProblemEnglish("--rate", reading.problem, entries[3])));
    }

    schedule::Dates dates{defaultStart, {6, 12}};
    if (options.has("start")) {
        const std::optional<schedule::YearMonth> start = readYearMonth(options.value("start"));
        if (!start)
            return refuse(say("--start is not a month from 1900-01 to 9999-12 as YYYY-MM: %1",
                              "--start が YYYY-MM 形式の1900-01から9999-12までの年月ではありま"
                              "せん: %1")
                              .arg(options.value("start")));
        dates.start = *start;
    }
    if (options.has("bonus-months")) {
        const std::optional<std::array<int, 2>> months =
            readBonusMonths(options.value("bonus-months"));
        if (!months)
            return refuse(say("--bonus-months is not two different months from 1 to 12 as M,M: %1",
                              "--bonus-months が M,M 形式の1から12までの異なる2つの月ではありま"
                              "せん: %1")
                              .arg(options.value("bonus-months")));
        dates.bonusMonths = *months;
    }

    Answer answer;
    if (loanPage) {
        LoanFields fields;
        fields.txtMoney = entries[0];
        fields.txtMoneyB = entries[1];
        fields.txtYear = entries[2];
        fields.txtRate = entries[3];
        answer = LoanPage::calculate(fields);
    } else {
        RepaymentFields fields;
        fields.txtMoney3 = entries[0];
        fields.txtMoneyB3 = entries[1];
        fields.txtYear3 = entries[2];
        fields.txtRate3 = entries[3];
        answer = RepaymentPage::calculate(fields);
    }
    if (!answer.quote) return refuse(refusalMessage(answer.refusal, language, options));

    if (!wantsSchedule && !options.has("save-plan"))
        return {{0, resultLines(*answer.quote), QString()}, {}, {}, {}, {}};
    const schedule::Plan plan = schedule::planOf(*answer.quote);
    const CalcEvents events = readCalcEvents(options, plan.years * 12, language);
    if (!events.events) return refuse(events.refusal);
    // The costs paid at the start, on the page's loan, and the plan with them in it.
    const bool withCosts = !firstCostOption(options).isEmpty();
    costs::StampTaxTable bands;
    if (costs.costs->stampTax == costs::StampTax::Auto) {
        const QString name = QStringLiteral("stamp_tax_bands.tsv");
        const std::optional<QByteArray> text = readDataFile(name);
        if (!text)
            return refuse(say("the stamp-tax table %1 cannot be read", "印紙税の表 %1 を読めません")
                              .arg(name));
        bands = costs::readStampTaxTable(text->toStdString());
        if (!bands.problem.empty())
            return refuse(say("the stamp-tax table %1: line %2: %3", "印紙税の表 %1: %2行目: %3")
                              .arg(name)
                              .arg(bands.line)
                              .arg(qs(bands.problem)));
    }
    const costs::Reckoned reckoned = costs::reckon(
        *costs.costs, add(plan.monthlyPrincipal, plan.bonusPrincipal).value_or(Money()),
        bands.bands);
    if (reckoned.problem.kind != costs::Problem::Kind::None)
        return refuse(costRefusal(reckoned.problem, language));
    const costs::CostedPlan costed =
        costs::withCosts(plan, *events.events, *costs.costs, reckoned.total);
    if (costed.problem.kind != costs::Problem::Kind::None)
        return refuse(costRefusal(costed.problem, language));
    const schedule::Outcome outcome = schedule::simulate(costed.plan, dates, costed.events);
    if (!outcome.schedule) return refuse(eventRefusal(outcome.problem, events, language));
    const schedule::Schedule& s = *outcome.schedule;

    CalcAnswer calc;
    if (options.has("save-plan")) {
        const plan::Plan saved =
            planOfCalc(answer.quote->page, entries, dates, events.rows,
                       withCosts ? costs.costs : std::nullopt, credit.inputs, base);
        // Not reached for options that computed: they are the plan's own rules.
        if (const std::optional<plan::FileProblem> problem = plan::check(saved))
            return refuse(QStringLiteral("--save-plan: ") +
                          qs(plan::describe(*problem, language == Language::Japanese
                                                          ? plan::Language::Japanese
                                                          : plan::Language::English)));
        calc.planPath = options.value("save-plan");
        calc.planBytes = QByteArray::fromStdString(plan::writePlan(saved));
    }
    if (options.has("schedule"))
        calc.answer.standardOutput = qs(schedule::delimitedText(s, '\t', "\n"));
    else
        calc.answer.standardOutput =
            resultLines(*answer.quote) +
            (options.has("summary")
                 ? summaryLines(s, plan) +
                       eventLines(s, options.has("method"), !events.events->rateChanges.empty()) +
                       (withCosts ? costLines(s, *costs.costs, reckoned) : QString())
                 : QString());
    if (credit.inputs && options.has("summary")) {
        // 実質負担: 総支払額 (costs paid in cash included) less the credits.
        const Money paid =
            costs::totalPaid(s, *costs.costs, reckoned.total).value_or(s.all.payment);
        const TaxCreditLines lines = taxCreditLines(s, *credit.inputs, paid, language);
        if (!lines.refusal.isEmpty()) return refuse(lines.refusal);
        calc.answer.standardOutput += lines.lines;
    }
    if (options.has("csv")) {
        calc.csvPath = options.value("csv");
        calc.csvBytes = QByteArray::fromStdString(schedule::csvFile(
            answer.quote->page, s,
            withCosts ? costs::costConditionLines(*costs.costs, reckoned, plan, plan.years * 12)
                      : std::vector<schedule::Condition>{}));
    }
    return calc;
}

CommandLineAnswer runCalc(const QStringList& arguments, Language language) {
    const QDate next = QDate::currentDate().addMonths(1);
    const CalcAnswer calc = answerCalc(arguments, language, {next.year(), next.month()});
    if (calc.csvPath) {
        if (const std::optional<QString> why =
                writeWholeFile(*calc.csvPath, calc.csvBytes, language))
            return refusedCommand(kCommand, inLanguage(language, "--csv: cannot write %1: %2",
                                                       "--csv: %1 に書き込めません: %2")
                                                .arg(*calc.csvPath, *why));
    }
    if (calc.planPath) {
        if (const std::optional<QString> why =
                writePlanFile(*calc.planPath, calc.planBytes, language))
            return refusedCommand(kCommand, inLanguage(language, "--save-plan: cannot write %1: %2",
                                                       "--save-plan: %1 に書き込めません: %2")
                                                .arg(*calc.planPath, *why));
    }
    return calc.answer;
}

QString calcUsage(Language language) {
    if (language == Language::Japanese) {
        return QStringLiteral(
            "使い方: polvenka calc --loan 借入額 [--bonus-part 額] --years 年数 --rate 利率 "
            "[オプション]\n"
            "        polvenka calc --plan ファイル [オプション]\n"
            "        polvenka calc --payment 毎月返済額 [--bonus-payment 額] --years 年数 "
            "--rate 利率 [オプション]\n"
            "ウィンドウのページと同じ計算をして、三つの結果を「見出し<TAB>"
            "数字」の行で表示します。\n"
            "数字はウィンドウの表示と同じで、0のときは空です。\n"
            "\n"
            "借入額→返済額:\n"
            "  --loan 額             借入額（円）\n"
            "  --bonus-part 額       借入額の内、賞与返済部分\n"
            "返済額→借入額（どちらか一方は省略できます）:\n"
            "  --payment 額          毎月返済額（円）\n"
            "  --bonus-payment 額    賞与増額分\n"
            "共通:\n"
            "  --years 年数          期間（1から99年）\n"
            "  --rate 利率           年利率（％）。例: 2.5、0.375\n"
            "額は11桁までの円単位の整数で、3桁ごとのカンマは付けても付けなくても構いません。\n"
            "\n"
            "返済予定表:\n"
            "  --schedule            結果の代わりに返済予定表をタブ区切りで表示します\n"
            "                        （見出し、各回、合計。ウィンドウのコピーと同じ）。\n"
            "                        回は番号だけで、印（賞与、*、繰上、合計）は区分の列に。\n"
            "  --summary             結果に続けて、予定表の返済額・元金・利息の合計と\n"
            "                        返済総額との差を表示します。\n"
            "  --csv ファイル        予定表をCSVファイルに保存します（UTF-8、BOM付き、CRLF）。\n"
            "  --start YYYY-MM       返済開始の年月（既定: 来月）\n"
            "  --bonus-months M,M    二つの賞与月（既定: 6,12）\n"
            "\n"
            "プラン:\n"
            "  --plan ファイル       "
            "ウィンドウで保存したプラン（.polvenka）の計算をします。一緒に\n"
            "                        指定したオプションはプランの値に代わり、繰上げ返済・金利変更\n"
            "                        のオプションはプランの行に加わります。\n"
            "  --save-plan ファイル  オプションが表すプランをファイルに保存します。\n"
            "  --loan-part 1|2       "
            "二つのローン（ミックスローン・ペアローン）のプランの一方だけを、\n"
            "                        それだけのプランとして計算します。指定しなければ二つの合計を\n"
            "                        表示し、--summary は合計に続けて各ローンを「ローン1 "
            "」「ローン2 "
            "」\n"
            "                        で始まる行で表示します。\n"
            "\n"
            "繰上げ返済・金利変更・返済方法（--schedule・--summary・--csv と一緒に指定します）:\n"
            "  --prepay N:額:種類[:賞与分へ]\n"
            "                        N回目の毎月返済の直後に繰上げ返済します。種類は shorten\n"
            "                        （期間短縮型）か reduce（返済額軽減型）。賞与分へは reduce\n"
            "                        のとき賞与返済部分へ充てる額（既定: "
            "0）。繰り返し指定できます。\n"
            "  --prepay-every K:N:額:種類[:終了]\n"
            "                        N回目から終了の回（既定: 最終回）まで、K年ごとに繰上げ返済\n"
            "                        します。繰り返し指定できます。\n"
            "  --rate-change N:利率  N回目の毎月返済から年利率（％）を変えます。繰り返し指定\n"
            "                        できます。\n"
            "  --payment-rules 5y125|none\n"
            "                        元利均等返済の返済額を5年ごとに、前の1.25倍までで見直す\n"
            "                        （5y125、既定）か、金利変更のたびに見直す（none）か。\n"
            "  --unpaid-interest last|first\n"
            "                        未払利息を最終回に払う（last、既定）か、後の回で先に払う\n"
            "                        （first）か。\n"
            "  --method level|equal-principal\n"
            "                        "
            "元利均等返済（level、既定）か元金均等返済（equal-principal）か。\n"
            "  --payment-rounding nearest|down\n"
            "                        元利均等返済の返済額の端数を四捨五入する（nearest、既定、\n"
            "                        画面の返済額）か切り捨てる（down、最終回で精算）か。\n"
            "--summary は続けて、繰上げ返済があれば利息軽減額・短縮期間・完済年月・実際の繰上げ\n"
            "返済額など、金利変更があれば最高返済額・未払利息など、--method "
            "を指定すればもう一方の\n"
            "返済方法との比較を表示します。拒否の理由は該当するオプションとその値を示し、「繰上げ\n"
            "返済のN行目」は --prepay と --prepay-every を合わせて指定した順に、「金利のN行目」は\n"
            "--rate-change の順に数えます。\n"
            "\n"
            "諸費用（--schedule・--summary・--csv と一緒に指定します。額・率は借入額に対して）:\n"
            "  --fee-rate 率 | --fee 額\n"
            "                        事務手数料: 借入額の率（％、税込、円未満切り捨て）か定額\n"
            "  --guarantee 額 | --guarantee-rate 率\n"
            "                        保証料: 一括前払いの額か、全期間の金利上乗せ（％）\n"
            "  --insurance-rate 率[:開始回[:終了回]]\n"
            "                        団信の特約の金利上乗せ（％）。既定は全期間\n"
            "  --stamp-tax auto|none 印紙税: 借入額の区分による（auto）か、電子契約で0（none）\n"
            "  --registration-tax purchase|refinance|none\n"
            "                        登録免許税: 借入額（1,000円未満切り捨て）の0.1％（購入、\n"
            "                        住宅用家屋証明あり）か0.4％（借換えなど）、100円未満切り捨て\n"
            "  --scrivener 額        司法書士報酬\n"
            "  --other-costs 額      その他の費用\n"
            "  --properties N        借り換えで旧抵当権を抹消する不動産の件数（1件1,000円）\n"
            "  --repayment-fee 額    借り換えで旧ローンに払う完済手数料\n"
            "  --borrow-costs        諸費用を借入額に加えて借ります（既定: 現金で払う）\n"
            "金利上乗せは各期間・各金利行の金利に加わり、予定表の利息はその合計の金利で計算します。"
            "\n"
            "--summary は続けて、諸費用合計と各項目、総支払額（返済額の合計＋現金で払う諸費用）、\n"
            "実質年率（全返済を返済月ごとに月複利で割り引いた額が、借入額から当初の諸費用を\n"
            "引いた受取額に等しくなる年率、0.001％単位）を表示します。\n"
            "\n"
            "住宅ローン控除（--summary と一緒に指定します）:\n"
            "  --move-in YYYY-MM     入居年月。\n"
            "  --house 区分          "
            "new-certified・new-zeh・new-energy・new-other（新築・買取再販の\n"
            "                        "
            "認定住宅・ZEH水準・省エネ基準適合・その他）、used-…（既存）。\n"
            "  --household general|family\n"
            "                        一般か、子育て世帯・若者夫婦世帯か。\n"
            "  --price 額            取得対価。\n"
            "  --income 額           合計所得金額（2,000万円を超える年は控除なし）。\n"
            "  --income-tax 額 --taxable-income 額\n"
            "                        所得税額と課税総所得金額等: 控除を所得税と住民税に分けます。\n"
            "  --refinanced-balance 額\n"
            "                        借り換えたローンの、借換直前の旧ローンの残高。初回の年から\n"
            "                        控除し、借入額のほうが多ければ年末残高×この額÷借入額\n"
            "                        （1円未満切り捨て）で控除します。\n"
            "--summary "
            "は続けて、各年の年末残高と控除額、控除合計、実質負担を表示します。制度の表は\n"
            "share/polvenka/housing_loan_credit.tsv にあり、収録のない入居年は拒否します。\n"
            "\n"
            "  -h, --help            この使い方を表示して終了します。\n"
            "\n"
            "使えない入力は、その理由を標準エラー出力に1行で示し、終了状態2で終わります。\n"
            "例: polvenka calc --loan 30,000,000 --years 35 --rate 2.5\n");
    }
    return QStringLiteral(
        "Usage: polvenka calc --loan AMOUNT [--bonus-part AMOUNT] --years N --rate PERCENT "
        "[option]...\n"
        "       polvenka calc --payment AMOUNT [--bonus-payment AMOUNT] --years N --rate PERCENT "
        "[option]...\n"
        "       polvenka calc --plan FILE [option]...\n"
        "Calculates as the window's pages do and prints the three results, one\n"
        "\"caption<TAB>figure\" line each, the figure as the window shows it (empty for zero).\n"
        "\n"
        "Loan amount to repayments (借入額→返済額):\n"
        "  --loan AMOUNT           the loan amount in yen\n"
        "  --bonus-part AMOUNT     the part of it repaid at bonus times\n"
        "Repayments to loan amount (返済額→借入額; either repayment may be left out):\n"
        "  --payment AMOUNT        the monthly repayment in yen\n"
        "  --bonus-payment AMOUNT  the extra repayment at each bonus time\n"
        "Both:\n"
        "  --years N               the term, 1 to 99 years\n"
        "  --rate PERCENT          the annual rate in percent, e.g. 2.5 or 0.375\n"
        "Amounts are whole yen of up to 11 digits, with or without thousands commas.\n"
        "\n"
        "Repayment schedule:\n"
        "  --schedule              print the schedule instead of the results, tab-separated:\n"
        "                          titles, every instalment, totals (as the window copies it);\n"
        "                          回 holds the number alone, 区分 its marks\n"
        "                          (賞与, *, 繰上, 合計)\n"
        "  --summary               after the results, print the schedule's totals of payments,\n"
        "                          principal and interest and their difference from 返済総額\n"
        "  --csv FILE              save the schedule as a CSV file (UTF-8 with BOM, CRLF)\n"
        "  --start YYYY-MM         the month of the first instalment (default: next month)\n"
        "  --bonus-months M,M      the two bonus months (default: 6,12)\n"
        "\n"
        "Plans:\n"
        "  --plan FILE             calculate a plan saved by the window (.polvenka); options\n"
        "                          given beside it replace its values, and prepayment and rate\n"
        "                          change options add rows to its lists\n"
        "  --save-plan FILE        save the plan that the options describe\n"
        "  --loan-part 1|2         of a plan of two loans (ミックスローン, ペアローン), calculate\n"
        "                          one loan as a plan of its own; without it calc prints the\n"
        "                          two loans' sum, and --summary then adds each loan's lines,\n"
        "                          their captions beginning \"ローン1 \" and \"ローン2 \"\n"
        "\n"
        "Prepayments, rate changes and the method (with --schedule, --summary or --csv):\n"
        "  --prepay N:AMOUNT:KIND[:BONUS_SHARE]\n"
        "                          prepay right after monthly instalment N; KIND is shorten\n"
        "                          (期間短縮型) or reduce (返済額軽減型); BONUS_SHARE, with "
        "reduce\n"
        "                          only, is the part that goes to the bonus part (default 0);\n"
        "                          may be repeated\n"
        "  --prepay-every K:N:AMOUNT:KIND[:LAST_N]\n"
        "                          prepay every K years from instalment N to LAST_N (default:\n"
        "                          the last instalment); may be repeated\n"
        "  --rate-change N:PERCENT from monthly instalment N on, the annual rate is PERCENT;\n"
        "                          may be repeated\n"
        "  --payment-rules 5y125|none\n"
        "                          revise a level payment every five years by at most 25 %\n"
        "                          (5y125, the default) or at every rate change (none)\n"
        "  --unpaid-interest last|first\n"
        "                          pay unpaid interest (未払利息) with the last instalment (last,\n"
        "                          the default) or first from the later ones (first)\n"
        "  --method level|equal-principal\n"
        "                          level payments (元利均等返済, the default) or equal principal\n"
        "                          (元金均等返済)\n"
        "  --payment-rounding nearest|down\n"
        "                          round a level payment to the nearest yen (nearest, the "
        "default,\n"
        "                          the page's figure) or down (down; the last instalment settles\n"
        "                          the rest)\n"
        "--summary then adds what they change: with prepayments 利息軽減額, 短縮期間, 完済年月,\n"
        "the amount actually prepaid and more; with rate changes 最高返済額, 未払利息 and more;\n"
        "with --method the comparison with the other method. A refusal names the option and its\n"
        "value.\n"
        "\n"
        "Costs (with --schedule, --summary or --csv; reckoned on the loan amount):\n"
        "  --fee-rate PERCENT | --fee AMOUNT\n"
        "                          事務手数料: a percentage of the loan (tax included, rounded\n"
        "                          down to the yen) or a fixed amount\n"
        "  --guarantee AMOUNT | --guarantee-rate PERCENT\n"
        "                          保証料: paid at the start, or added to the rate for the term\n"
        "  --insurance-rate PERCENT[:FROM[:TO]]\n"
        "                          団信の特約: added to the rate from monthly instalment FROM to\n"
        "                          TO (default: the whole term)\n"
        "  --stamp-tax auto|none   印紙税 by the loan's band (auto), or none (electronic "
        "contract)\n"
        "  --registration-tax purchase|refinance|none\n"
        "                          登録免許税: the loan rounded down to 1,000 yen times 0.1 %\n"
        "                          (purchase with 住宅用家屋証明) or 0.4 %, rounded down to 100 "
        "yen\n"
        "  --scrivener AMOUNT      司法書士報酬\n"
        "  --other-costs AMOUNT    other costs\n"
        "  --properties N          a refinance's: properties whose old mortgage is discharged\n"
        "                          (1,000 yen of registration tax each)\n"
        "  --repayment-fee AMOUNT  a refinance's: the old lender's fee for repaying in full\n"
        "  --borrow-costs          add the costs to the loan (default: paid in cash)\n"
        "Add-ons raise the rate of every period and every rate row: the schedule's interest\n"
        "is at the sum.\n"
        "--summary then adds 諸費用合計 and each item, 総支払額 (every repayment and the costs "
        "paid\n"
        "in cash) and 実質年率: the annual rate, monthly compounded, at which every payment\n"
        "discounted to the start is worth the loan less the costs paid at the start, to 0.001 %.\n"
        "\n"
        "住宅ローン控除, the mortgage tax credit (with --summary):\n"
        "  --move-in YYYY-MM       the month of moving in\n"
        "  --house KIND            new-certified, new-zeh, new-energy, new-other (a new home:\n"
        "                          認定住宅, ZEH水準, 省エネ基準適合, other), used-... (existing)\n"
        "  --household general|family\n"
        "                          general, or 子育て世帯・若者夫婦世帯\n"
        "  --price YEN             the home's price (取得対価)\n"
        "  --income YEN            合計所得金額: no credit in a year above 20,000,000\n"
        "  --income-tax YEN --taxable-income YEN\n"
        "                          split the credit into income and resident tax\n"
        "  --refinanced-balance YEN\n"
        "                          a refinanced loan's: the old loan's balance just before;\n"
        "                          the credit counts from the first instalment's year, on the\n"
        "                          year-end balance x this / the loan when the loan is larger\n"
        "--summary then adds each year's year-end balance and credit, 控除合計 and 実質負担. The\n"
        "rules come from share/polvenka/housing_loan_credit.tsv; a move-in year it does not hold\n"
        "is refused.\n"
        "\n"
        "  -h, --help              show this usage and exit\n"
        "\n"
        "Refused input is named in one line on standard error; the exit status is then 2.\n"
        "Example: polvenka calc --loan 30,000,000 --years 35 --rate 2.5\n");
}

}  // namespace polvenka::app
