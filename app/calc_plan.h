#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>

#include "app/command_words.h"
#include "plan/plan.h"
#include "schedule/event_rows.h"

// calc and plans: a plan read as the options it stands for, and the plan that calc's options
// describe.
namespace polvenka::app {

// The options that the plan stands for, less those given: an option given replaces the plan's
// value, and an amount of the other page replaces the plan's page and both its amounts. Its
// events are options that add rows, the plan's first.
QStringList planArguments(const plan::Plan& plan, const Options& given);

// The plan of calc's entries (as the page's boxes hold them), dates, event rows, and the costs
// and tax credit where options gave them; the name, the memo and what calc has no option for
// come from base.
plan::Plan planOfCalc(PageKind page, const std::array<std::string, 4>& entries,
                      const schedule::Dates& dates, const schedule::EventRows& rows,
                      const std::optional<costs::Costs>& costs,
                      const std::optional<tax_credit::CreditInputs>& taxCredit,
                      const plan::Plan& base);

// The plan file read, or why it cannot be, in the language's words.
struct PlanFileRead {
    std::optional<plan::Plan> plan;
    QString refusal;
};
PlanFileRead readPlanFile(const QString& path, Language language);

// Writes a plan file through the program's one writer: whole or not at all, a target that is
// not a regular file refused. Returns why it could not, in the language's words.
std::optional<QString> writePlanFile(const QString& path, const QByteArray& bytes,
                                     Language language);

}  // namespace polvenka::app
