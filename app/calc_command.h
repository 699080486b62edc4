#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/command_line.h"
#include "schedule/repayment_schedule.h"

// polvenka calc: a page's calculation from options, as its Execute does it, with the repayment
// schedule on request.
namespace polvenka::app {

// What calc prints, and the CSV file it writes first when asked to.
struct CalcAnswer {
    CommandLineAnswer answer;
    std::optional<QString> csvPath;
    QByteArray csvBytes;
    std::optional<QString> planPath;  // --save-plan
    QByteArray planBytes;
};

// The answer to calc's arguments (those after "calc"); schedules start in defaultStart unless
// --start says otherwise. Reads the --plan file; writes nothing.
CalcAnswer answerCalc(const QStringList& arguments, Language language,
                      schedule::YearMonth defaultStart);

QString calcUsage(Language language);

// calc as the program runs it: schedules start next month by default, and the CSV file is
// written before anything is printed; a file that cannot be written turns the answer into a
// refusal.
CommandLineAnswer runCalc(const QStringList& arguments, Language language);

}  // namespace polvenka::app
