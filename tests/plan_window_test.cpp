// Plans in the window: opening fills and computes the page and gives the schedule window its
// settings and lists, saving writes what is shown, the title marks unsaved changes, closing
// asks before they are lost, a dropped plan opens, and the recent list is kept between runs.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "app/calc_command.h"
#include "plan/plan_file.h"
#include "ui/main_window/main_window.h"
#include "ui/shared/application.h"

using namespace polvenka;
using namespace polvenka::ui;

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// Written by hand: 30,000,000 yen over 35 years at 0.375 %, with a name.
const char* const kLoanPlan = R"({"format": "polvenka-plan", "version": 1, "name": "%1",
  "memo": "変動金利で", "page": "loan",
  "entries": {"loan": 30000000, "bonusPart": 0, "years": 35, "rate": "0.375"},
  "schedule": {"start": "2027-04", "bonusMonths": [1, 7], "subtotals": "repayment",
               "method": "level", "paymentRounding": "nearest", "paymentRules": "none",
               "unpaidInterest": "first"},
  "prepayments": [{"after": 12, "amount": 1000000, "kind": "shorten"},
                  {"after": 36, "amount": 500000, "kind": "reduce", "everyYears": 5}],
  "rateChanges": [{"from": 61, "rate": "1.5"}]})";

const char* const kRepaymentPlan = R"({"format": "polvenka-plan", "version": 1, "name": "",
  "memo": "", "page": "repayment",
  "entries": {"payment": 80000, "bonusPayment": 150000, "years": 30, "rate": "1.2"},
  "schedule": {"start": "2030-12", "bonusMonths": [6, 12], "subtotals": "calendar",
               "method": "level", "paymentRounding": "nearest", "paymentRules": "5y125",
               "unpaidInterest": "last"},
  "prepayments": [], "rateChanges": []})";

}  // namespace

// Each test slot gets a fresh MainWindow from init, which cleanup destroys. The temporary folder
// and the settings path are set once, in initTestCase, and shared by every slot.
class PlanWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // Remade for every test, so no plan, edit or open dialog carries over from one slot to the
    // next.
    std::unique_ptr<MainWindow> window;
    // Counts calls of the callback each window is built with, and init sets it back to zero.
    // openingFillsThePageAndComputesIt expects it to stay at zero when a valid plan opens.
    int alerts = 0;

    // Every fixture and saved plan lives in the one temporary folder, which QTemporaryDir removes
    // when it is destroyed.
    QString path(const QString& name) const { return folder->filePath(name); }

    // WriteOnly truncates, so writing under a name already used replaces the old file; this lets
    // loanPlan be called again in the same test. A failed open stops the whole run through qFatal
    // rather than failing one slot.
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write a fixture");
        file.write(bytes);
        return path(name);
    }

    // Always writes loan.polvenka, so a later save without a new path goes back to that same file.
    // closingAsksBeforeChangesAreLost reads the saved years from it.
    QString loanPlan(const char* name = "案A") const {
        return write(QStringLiteral("loan.polvenka"),
                     QString::fromUtf8(kLoanPlan).arg(qs(name)).toUtf8());
    }

    // A missing child stops the run with its name, instead of a null pointer being dereferenced
    // further on.
    template <typename T>
    T* find(const char* name) const {
        T* found = window->findChild<T*>(QLatin1String(name));
        if (!found) qFatal("no %s", name);
        return found;
    }
    // Line edits are tried first and labels otherwise, so one helper reads both entry boxes and
    // computed results by object name. findChild searches the whole tree below the window.
    QString text(const char* name) const {
        if (auto* box = window->findChild<QLineEdit*>(QLatin1String(name))) return box->text();
        return find<QLabel>(name)->text();
    }

    // Answers the next question about unsaved changes with the button of that text, whenever
    // it comes within five seconds; tells whether one was asked.
    std::shared_ptr<bool> answerQuestion(const char* button) {
        // The flag is shared with the timer's lambda, so the caller can still read it after the
        // lambda has fired or the timer is gone.
        auto asked = std::make_shared<bool>(false);
        // The timer is started before the call that asks. If that call waits on the question, as a
        // modal box would, the timer keeps firing inside its event loop and can answer it.
        auto* poll = new QTimer(this);
        auto tries = std::make_shared<int>(0);
        connect(poll, &QTimer::timeout, this, [asked, button, poll, tries] {
            // Ten-millisecond ticks times 500 tries gives the five seconds. After that the timer
            // deletes itself and asked stays false, so the caller's QVERIFY(*asked) fails.
            if (++*tries > 500) return poll->deleteLater();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                // Only the visible box named SaveQuestion is answered. A PlanMessage box, or a
                // question already hidden, is passed over.
                if (!box || box->objectName() != QLatin1String("SaveQuestion") || !box->isVisible())
                    continue;
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == qs(button)) {
                        *asked = true;
                        // The timer is stopped and released before the click, so no second tick
                        // can run while the click is being handled.
                        poll->stop();
                        poll->deleteLater();
                        b->click();
                        return;
                    }
            }
        });
        poll->start(10);
        return asked;
    }

    // Returns the visible box named PlanMessage, or null when none is shown. Tests close it after
    // checking its text so it does not linger into later steps. The cast relies on that name being
    // given only to a QMessageBox.
    QMessageBox* message() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("PlanMessage") && w->isVisible())
                return static_cast<QMessageBox*>(w);
        return nullptr;
    }

    // Null until the Schedule action has been triggered once.
    QWidget* scheduleWindow() const {
        return window->findChild<QWidget*>(QStringLiteral("ScheduleWindow1"));
    }

  private slots:
    // QSettings::setPath moves native user-scope settings into the temporary folder. The recent
    // list the tests build is therefore written there and not to the account's own settings.
    void initTestCase() {
        setUpApplication();
        folder = std::make_unique<QTemporaryDir>();
        // The recent list, kept where a test may keep it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder->path());
    }

    void init() {
        // Clearing before each window is made means every test starts with an empty recent list.
        // aBadFileChangesNothing relies on this when it expects an empty recentPlans().
        QSettings(QStringLiteral("Polvenka"), QStringLiteral("Polvenka")).clear();
        alerts = 0;
        window = std::make_unique<MainWindow>([this] { ++alerts; });
        window->show();
        // Waiting for exposure makes sure later show, close and drop calls act on a window that is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() {
        // Nothing asked on the way out.
        window->setWindowModified(false);
        // Destroying the window here keeps each slot's window separate. The modified flag cleared
        // above keeps the destructor from raising a question that nothing is polling for.
        window.reset();
    }

    // The page of the plan, filled and computed: the same figures as calc --plan prints.
    void openingFillsThePageAndComputesIt() {
        const QString loan = loanPlan();
        QVERIFY(window->openPlan(loan));
        QCOMPARE(text("txtMoney"), qs("30,000,000"));
        // The plan's bonusPart is 0, and the test expects the bonus box to be left empty rather
        // than showing a zero.
        QCOMPARE(text("txtMoneyB"), QString());
        QCOMPARE(text("txtYear"), qs("35"));
        QCOMPARE(text("txtRate"), qs("0.375"));
        // The loan page's figures for these entries (the page reference's).
        QCOMPARE(text("hensaigaku"), qs("76,230"));
        QCOMPARE(text("hensaigakuS"), qs("32,016,485"));
        // "[*]" is Qt's placeholder for the modified marker; a freshly opened plan is not
        // modified, so no marker is shown.
        QCOMPARE(window->windowTitle(), qs("案A[*] - Polvenka"));
        QVERIFY(!window->isWindowModified());
        QCOMPARE(alerts, 0);

        // The repayment plan's name is empty, and the expected title uses the base name of the
        // file it is written under.
        const QString repayment = write(QStringLiteral("返済.polvenka"), kRepaymentPlan);
        QVERIFY(window->openPlan(repayment));
        QCOMPARE(window->windowTitle(), qs("返済[*] - Polvenka"));
        // The command-line answer for the same file must print exactly the three texts the
        // repayment page shows, each with its label, so page and command agree figure for figure.
        const app::CalcAnswer calc = app::answerCalc({QStringLiteral("--plan"), repayment},
                                                     app::Language::English, {2027, 1});
        QCOMPARE(calc.answer.standardOutput,
                 qs("借入額\t%1\n内、賞与\t%2\n返済総額\t%3\n")
                     .arg(text("hensaigaku3"), text("hensaigakuB3"), text("hensaigakuS3")));
        // Without this check, an empty page and an empty command output would still compare equal.
        QVERIFY(!text("hensaigaku3").isEmpty());
    }

    // The schedule window shows the plan's settings and lists, when opened and while open.
    void theScheduleWindowTakesThePlansSettingsAndLists() {
        QVERIFY(window->openPlan(loanPlan()));
        find<QAction>("Schedule")->trigger();
        QWidget* schedule = scheduleWindow();
        QVERIFY(schedule);
        QCOMPARE(schedule->findChild<QSpinBox*>(QStringLiteral("startYear"))->value(), 2027);
        QCOMPARE(schedule->findChild<QSpinBox*>(QStringLiteral("startMonth"))->value(), 4);
        // bonusMonths [1, 7] in the plan puts 7 in the second bonus-month box's item data.
        QCOMPARE(
            schedule->findChild<QComboBox*>(QStringLiteral("bonusMonth2"))->currentData().toInt(),
            7);
        QCOMPARE(schedule->findChild<QComboBox*>(QStringLiteral("yearBasis"))->currentIndex(), 1);
        QCOMPARE(schedule->findChild<QComboBox*>(QStringLiteral("unpaidInterest"))->currentIndex(),
                 1);
        auto* prepayments =
            schedule->findChild<QAbstractItemView*>(QStringLiteral("prepayments"))->model();
        // Row 1 is the second prepayment (after 36, 500000, everyYears 5). Its columns 0, 2 and 5
        // show those values, with the amount grouped as "500,000".
        QCOMPARE(prepayments->rowCount(), 2);
        QCOMPARE(prepayments->index(1, 0).data().toString(), qs("36"));
        QCOMPARE(prepayments->index(1, 2).data().toString(), qs("500,000"));
        QCOMPARE(prepayments->index(1, 5).data().toString(), qs("5"));
        auto* rates =
            schedule->findChild<QAbstractItemView*>(QStringLiteral("rateChanges"))->model();
        QCOMPARE(rates->rowCount(), 1);
        QCOMPARE(rates->index(0, 2).data().toString(), qs("1.5"));
        QVERIFY(!window->isWindowModified());

        // A change there is a change of the plan, saved with it.
        rates->setData(rates->index(0, 2), QStringLiteral("2"), Qt::EditRole);
        QVERIFY(window->isWindowModified());
        // save() writes to the plan's current path, loan.polvenka, without asking for a name.
        QVERIFY(window->save());
        QVERIFY(!window->isWindowModified());
        const plan::ReadPlan saved =
            plan::readPlanFile(QFile::encodeName(window->planPath()).toStdString());
        QVERIFY(saved.plan);
        QCOMPARE(saved.plan->rateChanges.at(0).rate, std::string("2"));
        QCOMPARE(saved.plan->prepayments.size(), std::size_t{2});

        // Opened while the window is open: it follows.
        QVERIFY(window->openPlan(
            write(QStringLiteral("other.polvenka"), QString::fromUtf8(kLoanPlan)
                                                        .arg(qs("B"))
                                                        .replace(qs("2027-04"), qs("2029-10"))
                                                        .toUtf8())));
        // The same schedule window and the same rates model, both fetched before the new plan was
        // opened, now show the new plan. The old pointers must therefore stay valid across
        // openPlan.
        QCOMPARE(schedule->findChild<QSpinBox*>(QStringLiteral("startYear"))->value(), 2029);
        // The other file is built from kLoanPlan and not from the saved edit, so its rate is back
        // to 1.5.
        QCOMPARE(rates->index(0, 2).data().toString(), qs("1.5"));
    }

    // What is saved is what is shown; opened again, it is the same plan and the same bytes.
    void savingWritesWhatIsShown() {
        // No plan has been opened yet; this test starts from the empty page init leaves.
        QVERIFY(!window->isWindowModified());
        find<QLineEdit>("txtMoney")->setText(qs("25,000,000"));
        QVERIFY(window->isWindowModified());
        find<QLineEdit>("txtYear")->setText(qs("30"));
        find<QLineEdit>("txtRate")->setText(qs("1.1"));
        // Setting the name changes the title at once, before anything is saved.
        window->setPlanNameAndMemo(qs("試算"), qs("一行目\n二行目"));
        QCOMPARE(window->windowTitle(), qs("試算[*] - Polvenka"));
        const QString file = path(QStringLiteral("saved.polvenka"));
        QVERIFY(window->savePlanAs(file));
        QVERIFY(!window->isWindowModified());
        const plan::ReadPlan read = plan::readPlanFile(QFile::encodeName(file).toStdString());
        QVERIFY(read.plan);
        QCOMPARE(read.plan->amount, std::int64_t{25'000'000});
        QCOMPARE(read.plan->years, 30);
        QCOMPARE(read.plan->memo, std::string("一行目\n二行目"));
        // The whole plan read back from disk must equal the plan the window builds from its boxes,
        // not just the fields checked above.
        QCOMPARE(*read.plan, *window->currentPlan());

        // Typed back as it was: no longer modified.
        find<QLineEdit>("txtYear")->setText(qs("31"));
        QVERIFY(window->isWindowModified());
        // Modified is judged against the saved contents, not by whether an edit happened: typing
        // 31 and then 30 again clears the marker.
        find<QLineEdit>("txtYear")->setText(qs("30"));
        QVERIFY(!window->isWindowModified());

        // Opened in another window and saved unchanged: the same bytes.
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        // A second window on the stack with a callback that does nothing. It is unmodified at the
        // end of the test, so destroying it raises no question.
        MainWindow other([] {});
        QVERIFY(other.openPlan(file));
        const QString again = path(QStringLiteral("again.polvenka"));
        QVERIFY(other.savePlanAs(again));
        QFile copy(again);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // Reading a plan and saving it unchanged must give identical bytes.
        QCOMPARE(copy.readAll(), bytes);
    }

    // A plan of two loans: the page shows the first, and a save keeps the second as it was.
    void aSecondLoanIsKeptWhenSaved() {
        // The second loan is spliced in by replacing the literal's exact closing text. If
        // kLoanPlan's ending changes, the replace matches nothing and the check below fails.
        const QString original =
            write(QStringLiteral("two.polvenka"),
                  QByteArray(kLoanPlan)
                      .replace("%1", "二つ")
                      .replace(R"("rateChanges": [{"from": 61, "rate": "1.5"}]})",
                               R"("rateChanges": [{"from": 61, "rate": "1.5"}],
  "secondLoan": {"kind": "pair", "loan": 10000000, "bonusPart": 0, "years": 20, "rate": "1.2",
    "method": "level", "paymentRounding": "nearest", "paymentRules": "5y125",
    "unpaidInterest": "last", "prepayments": [], "rateChanges": []}})"));
        const plan::ReadPlan read = plan::readPlanFile(QFile::encodeName(original).toStdString());
        QVERIFY(read.plan && read.plan->secondLoan);
        QVERIFY(window->openPlan(original));
        QCOMPARE(text("txtMoney"), qs("30,000,000"));
        QVERIFY(!window->isWindowModified());
        const QString again = path(QStringLiteral("two again.polvenka"));
        QVERIFY(window->savePlanAs(again));
        const plan::ReadPlan saved = plan::readPlanFile(QFile::encodeName(again).toStdString());
        QVERIFY(saved.plan);
        // The saved plan, made from a page showing only the first loan, must equal the original
        // file's plan, second loan included.
        QCOMPARE(*saved.plan, *read.plan);
    }

    // A page that does not compute, or a folder in the way, is said and saves nothing.
    void whatCannotBeSavedIsSaid() {
        // The fresh window's page has no loan entered. The save fails with a message, and the
        // missing file shows that nothing was written.
        QVERIFY(!window->savePlanAs(path(QStringLiteral("empty.polvenka"))));
        QVERIFY(message());
        QVERIFY(message()->text().contains(qs("借入額がありません")));
        message()->close();
        QVERIFY(!QFile::exists(path(QStringLiteral("empty.polvenka"))));
        QVERIFY(window->openPlan(loanPlan()));
        // Saving onto the temporary folder's own path fails with a message even though the page
        // now computes.
        QVERIFY(!window->savePlanAs(folder->path()));
        QVERIFY(message());
        QVERIFY(message()->text().contains(qs("フォルダー")));
        message()->close();
    }

    // A file that cannot be opened is said, and nothing on screen changes.
    void aBadFileChangesNothing() {
        // Typed before the failed open; it must survive, along with the empty plan path and the
        // unmarked title.
        find<QLineEdit>("txtMoney")->setText(qs("1,000"));
        const QString bad =
            write(QStringLiteral("newer.polvenka"), R"({"format": "polvenka-plan", "version": 2})");
        QVERIFY(!window->openPlan(bad));
        QVERIFY(message());
        QVERIFY(message()->text().contains(bad));
        QVERIFY(message()->text().contains(qs("version: 2: 新しいPolvenka")));
        message()->close();
        QCOMPARE(text("txtMoney"), qs("1,000"));
        QCOMPARE(window->planPath(), QString());
        QCOMPARE(window->windowTitle(), qs("Polvenka[*]"));
        // A file that fails to open is not added to the recent list.
        QCOMPARE(MainWindow::recentPlans(), QStringList());
    }

    // Closing with unsaved changes asks; キャンセル keeps the window, 保存しない closes it, 保存
    // saves first.
    void closingAsksBeforeChangesAreLost() {
        QVERIFY(window->openPlan(loanPlan()));
        // No answerQuestion is armed here. If a question were raised anyway, nothing would click
        // it.
        QVERIFY(window->close());  // nothing changed: nothing asked
        // close() hid the window; it is shown again before the next edit.
        window->show();
        find<QLineEdit>("txtYear")->setText(qs("20"));

        auto asked = answerQuestion("キャンセル");
        QVERIFY(!window->close());
        QVERIFY(*asked);
        QVERIFY(window->isVisible());

        asked = answerQuestion("保存");
        // 保存 saves to loan.polvenka and then lets the close go ahead. The years read back from
        // that file show the save happened first.
        QVERIFY(window->close());
        QVERIFY(*asked);
        const plan::ReadPlan read = plan::readPlanFile(
            QFile::encodeName(path(QStringLiteral("loan.polvenka"))).toStdString());
        QVERIFY(read.plan);
        QCOMPARE(read.plan->years, 20);

        window->show();
        find<QLineEdit>("txtYear")->setText(qs("25"));
        // 保存しない closes without writing, so the file keeps the 20 saved above.
        asked = answerQuestion("保存しない");
        QVERIFY(window->close());
        QVERIFY(*asked);

        // 終了 asks too.
        window->show();
        find<QLineEdit>("txtYear")->setText(qs("26"));
        asked = answerQuestion("キャンセル");
        // The 終了 button goes through the same question as close(). Answering キャンセル leaves the
        // window visible.
        find<QPushButton>("Command3")->click();
        QVERIFY(*asked);
        QVERIFY(window->isVisible());
    }

    // A plan dropped on the window, or on one of its boxes, opens; other files are not taken.
    void aDroppedPlanOpens() {
        const QString loan = loanPlan();
        // The drag-enter and the drop are sent directly. A refused enter counts as not taken, and
        // no drop is sent.
        const auto drop = [](QWidget* target, const QString& file) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(file)});
            data.setText(QUrl::fromLocalFile(file).toString());
            const QPoint at = target->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            if (!enter.isAccepted()) return false;
            QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &dropped);
            // Lets anything the drop queued run before returning. The QTRY checks below also wait
            // for it.
            QCoreApplication::processEvents();
            return dropped.isAccepted();
        };
        // The content is a valid plan, so what refuses this drop is the file itself, not its
        // contents.
        const QString other = write(QStringLiteral("plan.txt"), kLoanPlan);
        QVERIFY(!drop(window.get(), other));
        QVERIFY(drop(window.get(), loan));
        QTRY_COMPARE(text("txtMoney"), qs("30,000,000"));
        QCOMPARE(window->planPath(), loan);

        const QString repayment = write(QStringLiteral("返済.polvenka"), kRepaymentPlan);
        // Clearing a box changes the opened plan. Dropping another plan must therefore first ask
        // about unsaved changes, answered here with 保存しない.
        find<QLineEdit>("txtMoney")->setText(QString());
        auto asked = answerQuestion("保存しない");
        // The drop lands on a line edit inside the window, and the plan still opens instead of the
        // box taking the dropped text.
        QVERIFY(drop(find<QLineEdit>("txtRate"), repayment));
        QTRY_COMPARE(window->planPath(), repayment);
        QVERIFY(*asked);
        // The repayment plan's payment of 80000 shows as "80,000" in the repayment page's box.
        QCOMPARE(text("txtMoney3"), qs("80,000"));
    }

    // The last eight plans, the latest first, kept between runs; 履歴を消去 empties the list.
    void theRecentListKeepsTheLastEight() {
        QStringList opened;
        for (int i = 1; i <= 10; ++i) {
            const QString file = write(QStringLiteral("plan%1.polvenka").arg(i),
                                       QString::fromUtf8(kLoanPlan).arg(i).toUtf8());
            QVERIFY(window->openPlan(file));
            // Prepending keeps opened latest first, the order the recent list is expected to use.
            opened.prepend(file);
        }
        QCOMPARE(MainWindow::recentPlans(), opened.mid(0, 8));
        // opened[3] was the fourth latest. Reopening it moves it to the front without a duplicate,
        // so the list stays at eight.
        QVERIFY(window->openPlan(opened[3]));
        QCOMPARE(MainWindow::recentPlans().first(), opened[3]);
        QCOMPARE(MainWindow::recentPlans().size(), 8);

        // Another run finds them, and opens one from its menu.
        window.reset();
        window = std::make_unique<MainWindow>([] {});
        auto* menu = find<QMenu>("RecentPlans");
        QCOMPARE(menu->actions().size(), 8 + 2);  // the plans, a separator, 履歴を消去
        // After reopening opened[3], the list is opened[3], opened[0], opened[1] and so on. The
        // second menu entry is therefore opened[0], carried as its tool tip.
        QAction* second = find<QAction>("RecentPlan2");
        QCOMPARE(second->toolTip(), opened[0]);
        second->trigger();
        QCOMPARE(window->planPath(), opened[0]);

        // Clearing the list leaves only the separator and 履歴を消去 in the menu, and 履歴を消去 becomes
        // disabled.
        find<QAction>("ClearRecent")->trigger();
        QCOMPARE(MainWindow::recentPlans(), QStringList());
        QCOMPARE(find<QMenu>("RecentPlans")->actions().size(), 2);
        QVERIFY(!find<QAction>("ClearRecent")->isEnabled());
    }

    void theFileMenuComesFirstWithItsShortcuts() {
        const QList<QAction*> bar = window->menuBar()->actions();
        // The first action on the menu bar must be the one whose menu is FileMenu.
        QCOMPARE(bar.first()->menu(), find<QMenu>("FileMenu"));
        QCOMPARE(find<QAction>("Open")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(find<QAction>("Save")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(find<QAction>("SaveAs")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    }
};

// Creates the application and runs the private slots in the order they are declared, with init and
// cleanup around each one. The moc include is needed because the Q_OBJECT class is defined in this
// .cpp file.
QTEST_MAIN(PlanWindowTest)
#include "plan_window_test.moc"
