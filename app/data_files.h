#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace polvenka::app {

// A read-only data file of the program's (the dated tables of tax rules), from share/polvenka/
// beside the folder the program runs from: found by one path relative to the program, the same
// once installed and in the build tree. Nothing when it cannot be read.
std::optional<QByteArray> readDataFile(const QString& name);

}  // namespace polvenka::app
