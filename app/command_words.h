#pragma once

#include "core/money.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "entry/entry_kind.h"
#include "schedule/repayment_schedule.h"

// What the subcommands share: their options, their entries read as the window's boxes read
// them, their "caption<TAB>figure" lines and their one-line refusals.
namespace polvenka::app {

// The same words in both languages the command line speaks.
QString inLanguage(Language language, const char* english, const char* japanese);

// A refused command: one line on standard error, nothing on standard output, status 2.
CommandLineAnswer refusedCommand(const QString& command, const QString& what);

// An option of a subcommand: "--name VALUE" or "--name=VALUE" when it takes a value, else
// "--name" alone.
struct OptionRule {
    const char* name;  // without the dashes
    bool takesValue;
    bool repeatable = false;  // else given twice is refused
};

// The options given, by name; an option without a value maps to the empty text. "-h" is
// "--help", which every subcommand takes.
struct Options {
    std::map<QString, QString> given;  // a repeatable option's last value
    // Every option as given, in order: repeatable options keep all their values, and the order
    // of two of them is kept too.
    std::vector<std::pair<QString, QString>> inOrder;
    QString refusal;  // what is wrong with the arguments; empty when all were read

    bool has(const char* name) const { return given.count(QString::fromLatin1(name)) != 0; }
    QString value(const char* name) const;
};

// Refuses unknown options, operands, a missing value, a value given to an option that takes
// none and an option given twice that is not repeatable. An argument that starts with "--" is never
// taken for a value.
Options readOptions(const QStringList& arguments, const std::vector<OptionRule>& known,
                    Language language);

// The text a box of the kind holds once the value is pasted into it empty: separators dropped
// and regrouped, full-width digits made ASCII, zero left empty. Nothing when the box would
// refuse the value (other characters, more digits than the box holds).
std::optional<std::string> boxText(EntryKind kind, const QString& value);

// An amount as an amount box holds it pasted: whole yen, 0 for an empty box; nothing where the
// box would refuse it.
std::optional<Money> yenOf(const QString& value);

// The refusal of an amount option's value that an amount box would not hold, and of a term
// that a years box would not.
QString notAnAmount(const char* name, const QString& value, Language language);
QString notATerm(const QString& value, Language language);

// A month as YYYY-MM (or YYYY-M), from 1900-01 to 9999-12, as the window's month boxes take it.
std::optional<schedule::YearMonth> readYearMonth(const QString& text);

// One "caption<TAB>figure" line each.
QString captionLines(const std::vector<std::pair<QString, QString>>& lines);

}  // namespace polvenka::app
