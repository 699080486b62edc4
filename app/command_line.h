#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace polvenka::app {

// The language of what the command line prints: Japanese for a Japanese desktop, else English.
enum class Language { English, Japanese };

// Japanese when the first of the user's preferred languages (as QLocale::uiLanguages lists
// them, e.g. "ja-JP") is Japanese.
Language messageLanguage(const QStringList& uiLanguages);

// What the program prints and the status it ends with when its arguments ask for no window.
struct CommandLineAnswer {
    int exitStatus = 0;
    QString standardOutput;
    QString standardError;
};

// The answer to the arguments (the program's name first): a command (calc) answers the
// arguments after its name; --help and --version end the program with their text, anything else
// is refused with the usage and status 2. No answer means that there is nothing to do but open
// the window.
std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments, Language language);

// The same of the arguments as the system gives them. An argument that is not text in the
// system's encoding is refused: decoded, a file name would name another file.
std::optional<CommandLineAnswer> answerCommandLine(const QList<QByteArray>& arguments,
                                                   Language language);

// The plan file the program is to open in its window ("polvenka FILE", as a file manager starts
// it): one operand that ends with .polvenka or names a file.
std::optional<QString> planOperand(const QStringList& arguments);

// main's command line: prints the answer and returns its exit status, or returns nothing when
// the window is to open. It needs no application object and touches no window system.
std::optional<int> handleCommandLine(int argc, char* argv[]);

}  // namespace polvenka::app
