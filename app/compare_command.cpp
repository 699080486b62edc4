#include "app/compare_command.h"

#include <QFileInfo>

#include "app/calc_plan.h"
#include "app/command_words.h"
#include "app/rule_tables.h"
#include "app/whole_file.h"
#include "plan/plan_file.h"

namespace polvenka::app {

namespace {

const QString kCommand = QStringLiteral("compare");

QString usage(Language language) {
    if (language == Language::Japanese) {
        return QStringLiteral(
            "使い方: polvenka compare ファイル ファイル [ファイル [ファイル]] [--base 番号] "
            "[--csv ファイル]\n"
            "保存したプラン（.polvenka）を2つから4つ並べて比べます。各プランの借入額・期間・"
            "金利・返済方法・\n"
            "毎月返済額・賞与返済額・返済総額・利息総額・諸費用合計・総支払額・実質年率・"
            "完済年月（未払利息、\n"
            "住宅ローン控除の入力があれば控除合計・実質負担も）を「項目<TAB>数字<TAB>…」の行で"
            "表示し、続けて\n"
            "基準のプランとの差を表示します。\n"
            "\n"
            "  --base 番号     基準にするプランの番号（1から。省略時 1）\n"
            "  --csv ファイル  同じ表をCSVファイル（UTF-8、BOM付き、CRLF）に保存します\n");
    }
    return QStringLiteral(
        "Usage: polvenka compare FILE FILE [FILE [FILE]] [--base N] [--csv FILE]\n"
        "Puts two to four saved plans (.polvenka) side by side: each plan's loan, term, rate,\n"
        "method, monthly and bonus payments, total repaid, interest, costs, total paid, effective\n"
        "rate and last month (and unpaid interest, and the tax credit and net cost where a plan\n"
        "has their inputs), one `caption<TAB>figure<TAB>...` line each, then each figure's\n"
        "difference from the base plan's.\n"
        "\n"
        "  --base N     the plan the others are compared with, from 1 (default 1)\n"
        "  --csv FILE   save the same table as a CSV file (UTF-8 with BOM, CRLF)\n");
}

plan::Language planLanguage(Language language) {
    return language == Language::Japanese ? plan::Language::Japanese : plan::Language::English;
}

}  // namespace

compare::Comparison installedComparison() {
    return compare::Comparison([](const plan::Plan& p) { return evaluateInstalled(p); });
}

std::string columnName(const plan::Plan& plan, const QString& path) {
    if (!plan.name.empty()) return plan.name;
    return QFileInfo(path).completeBaseName().toStdString();
}

std::optional<QString> addPlanFile(compare::Comparison& comparison, const QString& path,
                                   Language language) {
    const PlanFileRead read = readPlanFile(path, language);
    if (!read.plan) return path + QStringLiteral(": ") + read.refusal;
    const std::string name = columnName(*read.plan, path);
    if (const std::optional<plan::FileProblem> problem = comparison.add(*read.plan, name))
        return path + QStringLiteral(": ") +
               QString::fromStdString(plan::describe(*problem, planLanguage(language)));
    return std::nullopt;
}

CompareAnswer answerCompare(const QStringList& arguments, Language language) {
    const auto refuse = [](const QString& what) {
        return CompareAnswer{refusedCommand(kCommand, what), {}, {}};
    };
    // The files are operands among the options; "--" makes all that follow files.
    QStringList files, optionArguments;
    bool filesOnly = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (!filesOnly && a == QLatin1String("--")) {
            filesOnly = true;
        } else if (filesOnly || (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-"))) {
            files << a;
        } else {
            optionArguments << a;
            // A value follows its option: it is no file, whatever it looks like.
            if ((a == QLatin1String("--base") || a == QLatin1String("--csv")) &&
                i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1String("--")))
                optionArguments << arguments.at(++i);
        }
    }
    const Options options = readOptions(optionArguments, {{"base", true}, {"csv", true}}, language);
    if (!options.refusal.isEmpty()) return refuse(options.refusal);
    if (options.has("help")) return {{0, usage(language), QString()}, {}, {}};
    if (files.size() < 2 || files.size() > compare::kMaxColumns)
        return refuse(inLanguage(language, "give two to four plan files, not %1",
                                 "プランファイルを2つから4つ指定してください（指定は %1 個）")
                          .arg(files.size()));
    int base = 1;
    if (options.has("base")) {
        bool number = false;
        base = options.value("base").toInt(&number);
        if (!number || base < 1 || base > files.size())
            return refuse(inLanguage(language, "--base is not a plan's number from 1 to %1: %2",
                                     "--base が1から%1までのプランの番号ではありません: %2")
                              .arg(files.size())
                              .arg(options.value("base")));
    }
    // Every file read first, then the plans evaluated side by side.
    std::vector<compare::Comparison::Named> plans;
    for (const QString& file : files) {
        const PlanFileRead read = readPlanFile(file, language);
        if (!read.plan) return refuse(file + QStringLiteral(": ") + read.refusal);
        plans.push_back({*read.plan, columnName(*read.plan, file)});
    }
    compare::Comparison comparison = installedComparison();
    const std::vector<std::optional<plan::FileProblem>> problems =
        comparison.addAll(std::move(plans));
    for (std::size_t i = 0; i < problems.size(); ++i)
        if (problems[i])
            return refuse(
                files[static_cast<qsizetype>(i)] + QStringLiteral(": ") +
                QString::fromStdString(plan::describe(*problems[i], planLanguage(language))));
    comparison.setBase(base - 1);
    const std::vector<compare::Line> lines = comparison.lines();
    CompareAnswer out{{0, QString::fromStdString(compare::tabText(lines)), QString()}, {}, {}};
    if (options.has("csv")) {
        out.csvPath = options.value("csv");
        out.csvBytes = QByteArray::fromStdString(compare::csvFile(lines));
    }
    return out;
}

CommandLineAnswer runCompare(const QStringList& arguments, Language language) {
    const CompareAnswer compared = answerCompare(arguments, language);
    if (compared.csvPath) {
        if (const std::optional<QString> why =
                writeWholeFile(*compared.csvPath, compared.csvBytes, language))
            return refusedCommand(kCommand, inLanguage(language, "--csv: cannot write %1: %2",
                                                       "--csv: %1 に書き込めません: %2")
                                                .arg(*compared.csvPath, *why));
    }
    return compared.answer;
}

}  // namespace polvenka::app
