#pragma once

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include "plan/plan_file.h"
#include "ui/main_window/main_window.h"
#include "ui/schedule/schedule_window.h"

// Window tests' way to a plan's schedule window: the plan as a file, opened as a user opens it.
namespace polvenka::test {

// The plan written in folder under name; the file's path.
inline QString writePlanFile(const QTemporaryDir& folder, const QString& name,
                             const plan::Plan& p) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write a fixture");
    file.write(QByteArray::fromStdString(plan::writePlan(p)));
    return path;
}

// The plan at path opened in the main window, and its schedule window.
inline ui::ScheduleWindow* openSchedule(ui::MainWindow& window, const QString& path) {
    if (!window.openPlan(path)) qFatal("the plan did not open");
    window.findChild<QAction*>(QStringLiteral("Schedule"))->trigger();
    auto* s = window.findChild<ui::ScheduleWindow*>(ui::ScheduleWindow::nameFor(0));
    if (!s) qFatal("no schedule window");
    return s;
}

}  // namespace polvenka::test
