// The schedule window's library is opened from the one folder the program's own location leads
// to, by a relative path: the tests sit one folder below the build tree's top, as the program
// does in bin/, so this finds the build's library by the rule an installed program follows.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "pages/loan_page.h"
#include "schedule/repayment_schedule.h"
#include "ui/main_window/schedule_library.h"
#include "ui/main_window/schedule_opener.h"

using namespace polvenka;

namespace {

// The files mapped into this process whose name ends with name.
QStringList mapped(const QString& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash < 0) continue;
        const QString file = QString::fromLocal8Bit(line.mid(slash));
        if (file.endsWith(QLatin1Char('/') + name) && !files.contains(file)) files << file;
    }
    return files;
}

}  // namespace

class ScheduleOpenerTest : public QObject {
    Q_OBJECT

  private slots:
    void theLibraryComesOnlyFromBesideTheProgram() {
        const QString library = QStringLiteral("libpolvenka_schedule_window.so");
        QVERIFY(!QDir::isAbsolutePath(QString::fromUtf8(ui::kScheduleLibraryFromProgram)));
        QCOMPARE(mapped(library), QStringList());

        const LoanFields fields{"30,000,000", "10,000,000", "35", "2.5", "", "", ""};
        const std::optional<Quote> quote = LoanPage::calculate(fields).quote;
        QVERIFY(quote);
        QWidget owner;
        QVERIFY(ui::showSchedule(&owner, *quote));
        auto* window = owner.findChild<QWidget*>(QStringLiteral("ScheduleWindow1"));
        QVERIFY(window);
        QVERIFY(window->isVisible());

        const QString folder = QDir(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                    QString::fromUtf8(ui::kScheduleLibraryFromProgram))
                                   .canonicalPath();
        QVERIFY(!folder.isEmpty());
        QCOMPARE(mapped(library), QStringList{folder + QLatin1Char('/') + library});
    }
};

QTEST_MAIN(ScheduleOpenerTest)
#include "schedule_opener_test.moc"
