#include "app/calc_events.h"

#include "app/refusal_messages.h"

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

CalcEvents readCalcEvents(const Options& options, int termMonths, Language language) {
    auto say = [language](const char* english, const char* japanese) {
        return inLanguage(language, english, japanese);
    };
    CalcEvents out;
    auto refuse = [&out](const QString& why) {
        out.refusal = why;
        return out;
    };

    EventRows rows;
    if (options.has("method")) {
        const auto method = choiceOf(options.value("method"), {"level", "equal-principal"},
                                     {schedule::Method::Level, schedule::Method::EqualPrincipal});
        if (!method)
            return refuse(say("--method takes level or equal-principal: %1",
                              "--method には level か equal-principal を指定してください: %1")
                              .arg(options.value("method")));
        rows.method = *method;
    }
    if (options.has("payment-rules")) {
        const auto rules = choiceOf(
            options.value("payment-rules"), {"5y125", "none"},
            {schedule::PaymentRules::FiveYearsAnd125Percent, schedule::PaymentRules::None});
        if (!rules)
            return refuse(say("--payment-rules takes 5y125 or none: %1",
                              "--payment-rules には 5y125 か none を指定してください: %1")
                              .arg(options.value("payment-rules")));
        rows.paymentRules = *rules;
    }
    if (options.has("unpaid-interest")) {
        const auto unpaid = choiceOf(options.value("unpaid-interest"), {"last", "first"},
                                     {schedule::UnpaidInterest::WithLastInstalment,
                                      schedule::UnpaidInterest::FirstFromLaterInstalments});
        if (!unpaid)
            return refuse(say("--unpaid-interest takes last or first: %1",
                              "--unpaid-interest には last か first を指定してください: %1")
                              .arg(options.value("unpaid-interest")));
        rows.unpaidInterest = *unpaid;
    }

    for (const auto& [name, value] : options.inOrder) {
        if (name == QLatin1String("prepay") || name == QLatin1String("prepay-every")) {
            const bool recurring = name == QLatin1String("prepay-every");
            const std::optional<schedule::PrepaymentRow> row = prepaymentRow(value, recurring);
            if (!row && recurring)
                return refuse(say("--prepay-every takes K:N:AMOUNT:shorten|reduce[:LAST_N]: %1",
                                  "--prepay-every は K:N:金額:shorten|reduce[:終了の回] の形で指定"
                                  "してください: %1")
                                  .arg(value));
            if (!row)
                return refuse(say("--prepay takes N:AMOUNT:shorten|reduce[:BONUS_SHARE], "
                                  "BONUS_SHARE with reduce only: %1",
                                  "--prepay は N:金額:shorten|reduce[:賞与分へ] の形で指定してくだ"
                                  "さい（賞与分へは reduce のときだけ）: %1")
                                  .arg(value));
            rows.prepayments.push_back(*row);
            out.prepaymentOptions.push_back(optionText(name, value));
        } else if (name == QLatin1String("rate-change")) {
            const std::optional<schedule::RateRow> row = rateRow(value);
            if (!row)
                return refuse(say("--rate-change takes N:PERCENT: %1",
                                  "--rate-change は N:年利率 の形で指定してください: %1")
                                  .arg(value));
            rows.rateChanges.push_back(*row);
            out.rateOptions.push_back(optionText(name, value));
        }
    }

    // The lists read a row at a time, so that a row they cannot read is named by its option.
    EventRows upTo = rows;
    upTo.prepayments.clear();
    upTo.rateChanges.clear();
    const std::size_t prepayments = rows.prepayments.size();
    for (std::size_t i = 0; i < prepayments + rows.rateChanges.size(); ++i) {
        if (i < prepayments)
            upTo.prepayments.push_back(rows.prepayments[i]);
        else
            upTo.rateChanges.push_back(rows.rateChanges[i - prepayments]);
        const schedule::ReadEvents read = schedule::readEvents(upTo, termMonths);
        if (read.events) continue;
        if (language == Language::Japanese)
            return refuse(
                (i < prepayments ? out.prepaymentOptions[i] : out.rateOptions[i - prepayments]) +
                QStringLiteral(": ") + QString::fromStdString(read.problem));
        if (i < prepayments)
            return refuse(
                out.prepaymentOptions[i] +
                (rows.prepayments[i].everyYears.empty()
                     ? QStringLiteral(": N is a whole number, AMOUNT and BONUS_SHARE whole yen")
                     : QStringLiteral(": K, N and LAST_N are whole numbers, AMOUNT whole yen")));
        return refuse(out.rateOptions[i - prepayments] +
                      QStringLiteral(": N is a whole number, PERCENT a rate from 0 to 100"));
    }
    out.rows = rows;
    out.read = schedule::readEvents(rows, termMonths);
    out.events = out.read.events;
    return out;
}

QString eventRefusal(const Problem& problem, const CalcEvents& events, Language language) {
    using Kind = Problem::Kind;
    // The option of the row concerned.
    QString option;
    const auto index = static_cast<std::size_t>(problem.index);
    switch (problem.kind) {
        case Kind::RateDate:
        case Kind::RateTwice:
            if (problem.index >= 0 && index < events.rateOptions.size())
                option = events.rateOptions[index];
            break;
        case Kind::PrepaymentAmount:
        case Kind::PrepaymentDate:
        case Kind::PrepaymentTooSmall:
        case Kind::BonusShare:
        case Kind::MonthlyShare:
        case Kind::Recurring:
            if (problem.index >= 0 && index < events.read.rowOfOrigin.size())
                option = events.prepaymentOptions[static_cast<std::size_t>(
                    events.read.rowOfOrigin[index])];
            break;
        case Kind::None:
        case Kind::Dates:
        case Kind::Term:
        case Kind::OutOfRange:
            break;
    }
    QString why;
    if (language == Language::Japanese) {
        why = QString::fromStdString(schedule::problemText(problem, events.read));
    } else {
        switch (problem.kind) {
            case Kind::None:
                break;
            case Kind::Dates:
                why = QStringLiteral("the bonus months are not two different months from 1 to 12");
                break;
            case Kind::Term:
                why = QStringLiteral("the term is not 1 to 99 years");
                break;
            case Kind::OutOfRange:
                why = refusalMessage(Refusal::OutOfRange, language);
                break;
            case Kind::RateDate:
                why = QStringLiteral("N is before the first monthly instalment or after the last");
                break;
            case Kind::RateTwice:
                why = QStringLiteral("another --rate-change is at the same instalment");
                break;
            case Kind::PrepaymentAmount:
                why = QStringLiteral("AMOUNT must be 1 yen or more");
                break;
            case Kind::PrepaymentDate:
                why = QStringLiteral(
                    "N is before the first monthly instalment or after the last, or the loan is "
                    "repaid by then");
                break;
            case Kind::PrepaymentTooSmall:
                why = QStringLiteral(
                    "shorten needs at least the next instalment's principal (with a bonus part, "
                    "the next half-year's)");
                break;
            case Kind::BonusShare:
                why = QStringLiteral(
                    "BONUS_SHARE is more than AMOUNT or than the bonus part's balance");
                break;
            case Kind::MonthlyShare:
                why = QStringLiteral(
                    "AMOUNT less BONUS_SHARE is more than the monthly part's balance");
                break;
            case Kind::Recurring:
                why = QStringLiteral("K must be 1 or more, and LAST_N not before N");
                break;
        }
    }
    return option.isEmpty() ? why : option + QStringLiteral(": ") + why;
}

}  // namespace polvenka::app
