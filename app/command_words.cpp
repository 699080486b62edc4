#include "app/command_words.h"

#include "plan/plan.h"

#include <QRegularExpression>

#include "entry/pasted_text.h"

namespace polvenka::app {

QString inLanguage(Language language, const char* english, const char* japanese) {
    return QString::fromUtf8(language == Language::Japanese ? japanese : english);
}

CommandLineAnswer refusedCommand(const QString& command, const QString& what) {
    return {2, QString(), QStringLiteral("polvenka %1: %2\n").arg(command, what)};
}

QString Options::value(const char* name) const {
    const auto found = given.find(QString::fromLatin1(name));
    return found == given.end() ? QString() : found->second;
}

Options readOptions(const QStringList& arguments, const std::vector<OptionRule>& known,
                    Language language) {
    Options options;
    auto refuse = [&](const char* english, const char* japanese, const QString& what) {
        options.refusal = inLanguage(language, english, japanese).arg(what);
        return options;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("-h")) {
            options.given[QStringLiteral("help")];
            options.inOrder.emplace_back(QStringLiteral("help"), QString());
            continue;
        }
        if (!argument.startsWith(QLatin1String("--")) || argument.size() == 2)
            return refuse("unexpected argument: %1", "余分な引数です: %1", argument);
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        const OptionRule* rule = nullptr;
        for (const OptionRule& option : known)
            if (name == QLatin1String(option.name)) rule = &option;
        if (!rule && name != QLatin1String("help"))
            return refuse("unknown option: %1", "使えないオプションです: %1", argument);
        if (options.given.count(name) && !(rule && rule->repeatable))
            return refuse("%1 is given twice", "%1 が2回指定されています",
                          QStringLiteral("--") + name);
        const bool takesValue = rule && rule->takesValue;
        QString value;
        if (equals >= 0) {
            if (!takesValue)
                return refuse("%1 takes no value", "%1 には値を付けません",
                              QStringLiteral("--") + name);
            value = argument.mid(equals + 1);
        } else if (takesValue) {
            if (i + 1 == arguments.size() || arguments.at(i + 1).startsWith(QLatin1String("--")))
                return refuse("%1 needs a value", "%1 に値がありません", argument);
            value = arguments.at(++i);
        }
        options.given[name] = value;
        options.inOrder.emplace_back(name, value);
    }
    return options;
}

std::optional<std::string> boxText(EntryKind kind, const QString& value) {
    const auto text = pastedText(kind, value.toStdU16String());
    if (!text) return std::nullopt;
    // What a box lets in is ASCII.
    return QString::fromStdU16String(*text).toStdString();
}

std::optional<Money> yenOf(const QString& value) {
    const std::optional<std::string> box = boxText(EntryKind::Amount, value);
    if (!box) return std::nullopt;
    std::int64_t yen = 0;
    for (const char c : *box)
        if (c >= '0' && c <= '9') yen = yen * 10 + (c - '0');
    return Money::fromRaw(yen * Money::kScale);
}

QString notAnAmount(const char* name, const QString& value, Language language) {
    return inLanguage(language,
                      "--%1 is not an amount of whole yen (up to 11 digits, with or without "
                      "commas): %2",
                      "--%1 が円単位の金額（11桁まで、カンマは付けても付けなくても可）ではありま"
                      "せん: %2")
        .arg(QLatin1String(name), value);
}

QString notATerm(const QString& value, Language language) {
    return inLanguage(language, "--years is not a term of 1 to 99 years: %1",
                      "--years が1から99までの年数ではありません: %1")
        .arg(value);
}

QString captionLines(const std::vector<std::pair<QString, QString>>& lines) {
    QString text;
    for (const auto& [caption, figure] : lines)
        text += caption + QLatin1Char('\t') + figure + QLatin1Char('\n');
    return text;
}

// The plan's rule: the schedule window's start month, 1900-01 to 9999-12.
std::optional<schedule::YearMonth> readYearMonth(const QString& text) {
    return plan::readMonth(text.toStdString());
}

}  // namespace polvenka::app
