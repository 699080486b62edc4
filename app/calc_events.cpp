#include "app/calc_events.h"

#include "schedule/text/event_problem_text.h"

namespace polvenka::app {

namespace {

using schedule::EventRows;
using schedule::PrepaymentKind;
using schedule::Problem;

std::string text(const QString& s) { return s.toStdString(); }

std::optional<PrepaymentKind> kindOf(const QString& word) {
    if (word == QLatin1String("shorten")) return PrepaymentKind::ShortenTerm;
    if (word == QLatin1String("reduce")) return PrepaymentKind::LowerPayment;
    return std::nullopt;
}

// The row of the 繰上げ返済 list that "N:AMOUNT:shorten|reduce[:BONUS_SHARE]" (a one-off) or
// "K:N:AMOUNT:shorten|reduce[:LAST_N]" (every K years) stands for. The share of the bonus part
// is a 返済額軽減 choice, so shorten takes none.
std::optional<schedule::PrepaymentRow> prepaymentRow(const QString& value, bool recurring) {
    QStringList fields = value.split(QLatin1Char(':'));
    QString everyYears;
    if (recurring) {
        if (fields.size() < 2) return std::nullopt;
        everyYears = fields.takeFirst();
    }
    if (fields.size() != 3 && fields.size() != 4) return std::nullopt;
    const std::optional<PrepaymentKind> kind = kindOf(fields[2]);
    if (!kind) return std::nullopt;
    schedule::PrepaymentRow row{text(fields[0]), text(fields[1]), *kind, {}, {}, {}};
    if (recurring) {
        row.everyYears = text(everyYears);
        if (fields.size() == 4) row.last = text(fields[3]);
    } else if (fields.size() == 4) {
        if (*kind != PrepaymentKind::LowerPayment) return std::nullopt;
        row.toBonus = text(fields[3]);
    }
    return row;
}

std::optional<schedule::RateRow> rateRow(const QString& value) {
    const QStringList fields = value.split(QLatin1Char(':'));
    if (fields.size() != 2) return std::nullopt;
    return schedule::RateRow{text(fields[0]), text(fields[1])};
}

// The choice that one of the words names, in the order of `words`.
template <typename Choice>
std::optional<Choice> choiceOf(const QString& value, std::initializer_list<const char*> words,
                               std::initializer_list<Choice> choices) {
    auto choice = choices.begin();
    for (const char* word : words) {
        if (value == QLatin1String(word)) return *choice;
        ++choice;
    }
    return std::nullopt;
}

QString optionText(const QString& name, const QString& value) {
    return QStringLiteral("--") + name + QLatin1Char(' ') + value;
}

}  // namespace

QString firstEventOption(const Options& options) {
    for (const auto& [name, value] : options.inOrder)
        for (const OptionRule& rule : kEventOptions)
            if (name == QLatin1String(rule.name)) return QStringLiteral("--") + name;
    return {};
}

namespace {

// --method, --payment-rules and --unpaid-interest into rows; why one is refused, else nothing.
QString readChoices(const Options& options, EventRows& rows, Language language) {
    auto say = [language](const char* english, const char* japanese) {
        return inLanguage(language, english, japanese);
    };
    if (options.has("method")) {
        const auto method = choiceOf(options.value("method"), {"level", "equal-principal"},
                                     {schedule::Method::Level, schedule::Method::EqualPrincipal});
        if (!method)
            return say("--method takes level or equal-principal: %1",
                       "--method には level か equal-principal を指定してください: %1")
                .arg(options.value("method"));
        rows.method = *method;
    }
    if (options.has("payment-rules")) {
        const auto rules = choiceOf(
            options.value("payment-rules"), {"5y125", "none"},
            {schedule::PaymentRules::FiveYearsAnd125Percent, schedule::PaymentRules::None});
        if (!rules)
            return say("--payment-rules takes 5y125 or none: %1",
                       "--payment-rules には 5y125 か none を指定してください: %1")
                .arg(options.value("payment-rules"));
        rows.paymentRules = *rules;
    }
    if (options.has("unpaid-interest")) {
        const auto unpaid = choiceOf(options.value("unpaid-interest"), {"last", "first"},
                                     {schedule::UnpaidInterest::WithLastInstalment,
                                      schedule::UnpaidInterest::FirstFromLaterInstalments});
        if (!unpaid)
            return say("--unpaid-interest takes last or first: %1",
                       "--unpaid-interest には last か first を指定してください: %1")
                .arg(options.value("unpaid-interest"));
        rows.unpaidInterest = *unpaid;
    }
    if (options.has("payment-rounding")) {
        const auto rounding =
            choiceOf(options.value("payment-rounding"), {"nearest", "down"},
                     {schedule::PaymentRounding::Nearest, schedule::PaymentRounding::Down});
        if (!rounding)
            return say("--payment-rounding takes nearest or down: %1",
                       "--payment-rounding には nearest か down を指定してください: %1")
                .arg(options.value("payment-rounding"));
        rows.paymentRounding = *rounding;
    }
    return {};
}

// Each --prepay, --prepay-every and --rate-change split into the fields of its row, in the order
// given, and the option kept to name the row; why a value does not split, else nothing.
QString splitRows(const Options& options, EventRows& rows, CalcEvents& out, Language language) {
    auto say = [language](const char* english, const char* japanese) {
        return inLanguage(language, english, japanese);
    };
    rows.prepayments.reserve(options.inOrder.size());
    for (const auto& [name, value] : options.inOrder) {
        if (name == QLatin1String("prepay") || name == QLatin1String("prepay-every")) {
            const bool recurring = name == QLatin1String("prepay-every");
            std::optional<schedule::PrepaymentRow> row = prepaymentRow(value, recurring);
            if (!row && recurring)
                return say("--prepay-every takes K:N:AMOUNT:shorten|reduce[:LAST_N]: %1",
                           "--prepay-every は K:N:金額:shorten|reduce[:終了の回] の形で指定"
                           "してください: %1")
                    .arg(value);
            if (!row)
                return say("--prepay takes N:AMOUNT:shorten|reduce[:BONUS_SHARE], "
                           "BONUS_SHARE with reduce only: %1",
                           "--prepay は N:金額:shorten|reduce[:賞与分へ] の形で指定してくだ"
                           "さい（賞与分へは reduce のときだけ）: %1")
                    .arg(value);
            rows.prepayments.push_back(std::move(*row));
            out.prepaymentOptions.push_back(optionText(name, value));
        } else if (name == QLatin1String("rate-change")) {
            std::optional<schedule::RateRow> row = rateRow(value);
            if (!row)
                return say("--rate-change takes N:PERCENT: %1",
                           "--rate-change は N:年利率 の形で指定してください: %1")
                    .arg(value);
            // As --rate: a comma would be read as grouping, "1,5" as 15 %.
            if (row->rate.find(',') != std::string::npos)
                return optionText(name, value) +
                       say(": PERCENT is written with a decimal point and no comma: %1",
                           ": 年利率はカンマを付けず小数点で書いてください: %1")
                           .arg(QString::fromStdString(row->rate));
            rows.rateChanges.push_back(std::move(*row));
            out.rateOptions.push_back(optionText(name, value));
        }
    }
    return {};
}

}  // namespace

CalcEvents readCalcEvents(const Options& options, int termMonths, Language language) {
    CalcEvents out;
    EventRows rows;
    out.refusal = readChoices(options, rows, language);
    if (out.refusal.isEmpty()) out.refusal = splitRows(options, rows, out, language);
    if (!out.refusal.isEmpty()) return out;
    // The rows read once; the first that cannot be read is named by its option.
    out.read = schedule::readEvents(rows, termMonths);
    out.rows = std::move(rows);
    out.events = out.read.events;
    if (!out.events) out.refusal = problemText(out.read.problem, out, language);
    return out;
}

QString eventRefusal(const Problem& problem, const CalcEvents& events, Language language) {
    return problemText(schedule::eventProblem(problem, events.read, events.rows), events, language);
}

QString problemText(const schedule::EventProblem& problem, const CalcEvents& events,
                    Language language) {
    // The option of the row concerned.
    QString option;
    const auto row = static_cast<std::size_t>(problem.row);
    if (problem.row >= 0 && problem.list == schedule::EventList::Prepayments &&
        row < events.prepaymentOptions.size())
        option = events.prepaymentOptions[row];
    if (problem.row >= 0 && problem.list == schedule::EventList::RateChanges &&
        row < events.rateOptions.size())
        option = events.rateOptions[row];
    const QString why = QString::fromStdString(language == Language::Japanese
                                                   ? schedule::eventProblemJapanese(problem)
                                                   : schedule::eventProblemEnglish(problem));
    return option.isEmpty() ? why : option + QStringLiteral(": ") + why;
}

}  // namespace polvenka::app
