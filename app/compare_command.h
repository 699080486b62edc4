#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/command_line.h"
#include "compare/comparison.h"
#include "plan/plan.h"

// `polvenka compare`: plans side by side, and what the comparison window shares with it.
namespace polvenka::app {

// Plans evaluated against the installed tables.
compare::Comparison installedComparison();

// The name a plan's column takes: the plan's own, else the file's name without its extension.
std::string columnName(const plan::Plan& plan, const QString& path);

// A plan read from its file and added to the comparison, or why not in the language's words,
// after the file's name: "a.polvenka: rate: \"101\": …".
std::optional<QString> addPlanFile(compare::Comparison& comparison, const QString& path,
                                   Language language);

struct CompareAnswer {
    CommandLineAnswer answer;
    std::optional<QString> csvPath;  // where the CSV file is to be written
    QByteArray csvBytes;
};

// The answer without writing the CSV file: its path and bytes.
CompareAnswer answerCompare(const QStringList& arguments, Language language);

// The arguments are those after "compare": two to four plan files, --base N (from 1, the first
// by default) and --csv FILE. Prints the comparison's lines, `caption<TAB>figure<TAB>…`: the
// names, each figure, the base's mark and each figure's difference from the base's.
CommandLineAnswer runCompare(const QStringList& arguments, Language language);

}  // namespace polvenka::app
