// Makes the software centre's screenshots from the real window: each page with example figures
// after Execute, grabbed as drawn. The build runs it on the offscreen platform; it is no part of
// the program. Usage: polvenka_screenshots DIR (writes DIR/loan.png, DIR/repayment.png).
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTabBar>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "ui/main_window/main_window.h"
#include "ui/shared/application.h"

namespace {

struct Entry {
    const char* control;
    const char* text;
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "polvenka_screenshots: %s\n", what);
    std::exit(1);
}

template <typename T>
T* control(const QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found) fail(name);
    return found;
}

// Fills the page's boxes as a user would leave them and presses its Execute button.
void calculate(const QWidget& window, std::initializer_list<Entry> entries, const char* execute) {
    for (const Entry& entry : entries)
        control<QLineEdit>(window, entry.control)->setText(QString::fromLatin1(entry.text));
    control<QAbstractButton>(window, execute)->click();
}

void save(QWidget& window, const QDir& directory, const char* file) {
    QApplication::processEvents();
    if (!window.grab().save(directory.filePath(QLatin1String(file)), "PNG"))
        fail("cannot write a screenshot");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) fail("usage: polvenka_screenshots DIR");
    QApplication app(argc, argv);
    polvenka::ui::setUpApplication();
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!directory.mkpath(QStringLiteral("."))) fail("cannot make the directory");

    // Example figures refused by the page would leave the results empty: that must not pass.
    polvenka::ui::MainWindow window([] { fail("the example figures were refused"); });
    window.show();

    calculate(window,
              {{"txtMoney", "30,000,000"},
               {"txtMoneyB", "10,000,000"},
               {"txtYear", "35"},
               {"txtRate", "1.5"}},
              "Command1");
    save(window, directory, "loan.png");

    // The second page, shown as a click on its tab shows it.
    auto* tabs = control<QWidget>(window, "SSTab2")->findChild<QTabBar*>();
    if (!tabs) fail("SSTab2 has no tabs");
    tabs->setCurrentIndex(1);
    calculate(window,
              {{"txtMoney3", "80,000"},
               {"txtMoneyB3", "150,000"},
               {"txtYear3", "35"},
               {"txtRate3", "1.5"}},
              "Command7");
    save(window, directory, "repayment.png");
    return 0;
}
