#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>

#include "app/borrowable_command.h"
#include "app/calc_command.h"
#include "app/command_words.h"
#include "app/compare_command.h"
#include "app/refinance_command.h"

namespace polvenka::app {

namespace {

// The commands typed after the program's name; each answers the arguments that follow it.
struct Subcommand {
    const char* name;
    CommandLineAnswer (*answer)(const QStringList& arguments, Language language);
};
const Subcommand kSubcommands[] = {
    {"calc", runCalc},
    {"borrowable", answerBorrowable},
    {"compare", runCompare},
    {"refinance", runRefinance},
};

QString usage(Language language) {
    if (language == Language::Japanese) {
        return QStringLiteral(
            "使い方: polvenka [オプション]\n"
            "        polvenka プランファイル\n"
            "        polvenka コマンド [オプション]\n"
            "借入額から返済額を、返済額から借入額を、交互にシミュレーションします。\n"
            "オプションを付けずに起動すると、ウィンドウを開きます。プランファイル（.polvenka）を\n"
            "指定すると、それを開いたウィンドウになります。\n"
            "\n"
            "オプション:\n"
            "  -h, --help     この使い方を表示して終了します。\n"
            "  -v, --version  バージョンを表示して終了します。\n"
            "\n"
            "コマンド（ウィンドウを開かずに計算します）:\n"
            "  calc           借入額→返済額、返済額→借入額の計算と返済予定表\n"
            "  borrowable     収入から借入可能額を求めます\n"
            "  compare        保存したプランを2つから4つ並べて比べます\n"
            "  refinance      借り換えで得になるか、何か月目から得になるか\n"
            "詳しくは polvenka コマンド --help を見てください。\n");
    }
    return QStringLiteral(
        "Usage: polvenka [option]\n"
        "       polvenka PLAN_FILE\n"
        "       polvenka COMMAND [option]...\n"
        "Simulates a level-payment loan both ways: from the loan amount to the repayments, and\n"
        "from the repayments to the loan amount. Started without options, it opens its window;\n"
        "given a plan file (.polvenka), it opens the window with that plan.\n"
        "\n"
        "Options:\n"
        "  -h, --help     show this usage and exit\n"
        "  -v, --version  show the version and exit\n"
        "\n"
        "Commands (they calculate without a window):\n"
        "  calc           loan amount to repayments or back, and the repayment schedule\n"
        "  borrowable     the loan an income allows\n"
        "  compare        two to four saved plans side by side\n"
        "  refinance      whether refinancing pays, and from which month\n"
        "See polvenka COMMAND --help for each.\n");
}

// The arguments the parser refused, in the order typed: unknown options, options given a value
// (none takes one) and operands (the program takes none), which include "-" and all after "--".
QStringList refusedArguments(const QStringList& arguments, const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    QStringList refused;
    bool operandsOnly = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!operandsOnly && argument == QLatin1String("--")) {
            operandsOnly = true;
            continue;
        }
        if (operandsOnly || !argument.startsWith(QLatin1Char('-')) || argument.size() == 1) {
            refused << argument;
            continue;
        }
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (name.contains(QLatin1Char('=')) || unknown.contains(name)) refused << argument;
    }
    return refused;
}

CommandLineAnswer refusal(const QString& what, Language language) {
    const QString message = language == Language::Japanese
                                ? QStringLiteral("polvenka: 使えない引数です: %1\n\n")
                                : QStringLiteral("polvenka: unknown argument: %1\n\n");
    return {2, QString(), message.arg(what) + usage(language)};
}

}  // namespace

Language messageLanguage(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty()) return Language::English;
    const QLocale first(uiLanguages.first());
    return first.language() == QLocale::Japanese ? Language::Japanese : Language::English;
}

std::optional<QString> planOperand(const QStringList& arguments) {
    if (arguments.size() != 2) return std::nullopt;
    const QString& operand = arguments.at(1);
    if (operand.startsWith(QLatin1Char('-'))) return std::nullopt;
    for (const Subcommand& command : kSubcommands)
        if (operand == QLatin1String(command.name)) return std::nullopt;
    if (!operand.endsWith(QLatin1String(".polvenka"), Qt::CaseInsensitive) &&
        !QFileInfo(operand).isFile())
        return std::nullopt;
    return operand;
}

std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments,
                                                   Language language) {
    // The window opens the plan, and says there if it cannot.
    if (planOperand(arguments)) return std::nullopt;
    if (arguments.size() > 1)
        for (const Subcommand& command : kSubcommands)
            if (arguments.at(1) == QLatin1String(command.name))
                return command.answer(arguments.mid(2), language);
    QCommandLineParser parser;
    // "-help" and "-version" as well, as X programs have always taken them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);

    const bool parsed = parser.parse(arguments);
    if (const QStringList refused = refusedArguments(arguments, parser); !refused.isEmpty())
        return refusal(refused.join(QLatin1Char(' ')), language);
    // Nothing to blame on one argument: the parser's own words.
    if (!parsed) return refusal(parser.errorText(), language);
    if (parser.isSet(help)) return CommandLineAnswer{0, usage(language), QString()};
    if (parser.isSet(version))
        return CommandLineAnswer{0, QStringLiteral("Polvenka " POLVENKA_VERSION "\n"), QString()};
    return std::nullopt;
}

std::optional<CommandLineAnswer> answerCommandLine(const QList<QByteArray>& arguments,
                                                   Language language) {
    QStringList decoded;
    for (const QByteArray& argument : arguments) {
        decoded << QString::fromLocal8Bit(argument);
        // A file name in another encoding would be written under another name: refused.
        if (decoded.back().toLocal8Bit() != argument)
            return CommandLineAnswer{
                2, QString(),
                inLanguage(language,
                           "polvenka: an argument is not text in the system's encoding: %1\n",
                           "polvenka: システムの文字コードで読めない引数があります: %1\n")
                    .arg(decoded.back())};
    }
    return answerCommandLine(decoded, language);
}

std::optional<int> handleCommandLine(int argc, char* argv[]) {
    // The usual start has no arguments: nothing to parse, nothing to delay the window.
    if (argc <= 1) return std::nullopt;
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i) arguments << QByteArray(argv[i]);
    const Language language = messageLanguage(QLocale::system().uiLanguages());
    const std::optional<CommandLineAnswer> answer = answerCommandLine(arguments, language);
    if (!answer) return std::nullopt;
    std::fputs(answer->standardOutput.toLocal8Bit().constData(), stdout);
    std::fputs(answer->standardError.toLocal8Bit().constData(), stderr);
    // Output cut short (a full disk, a closed pipe) must not pass for a result.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs(language == Language::Japanese
                       ? "polvenka: 標準出力に書き込めませんでした\n"
                       : "polvenka: could not write to standard output\n",
                   stderr);
        return 1;
    }
    return answer->exitStatus;
}

}  // namespace polvenka::app
