// Random input into the real window: keys of every kind in every box, pasting, page switches,
// Execute and Clear, with a fixed seed. After every step the window's invariants must hold:
// every box holds what typing can put there, pasting included.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabBar>
#include <QtTest>

#include "core/number_format.h"
#include "pages/loan_page.h"
#include "pages/repayment_page.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/page_bindings.h"
#include "ui/main_window/tab_control.h"
#include "ui/shared/application.h"

using namespace polvenka;
using namespace polvenka::ui;

namespace {

constexpr quint32 kSeed = 20261212;
constexpr int kSteps = 3000;

const char* const kBoxes[2][4] = {{"txtMoney", "txtMoneyB", "txtYear", "txtRate"},
                                  {"txtMoney3", "txtMoneyB3", "txtYear3", "txtRate3"}};
const NumberPattern kPatterns[3] = {NumberPattern::Amount, NumberPattern::Amount,
                                    NumberPattern::Years};

const QStringList kClipboardTexts{"1234",   "1,2345",
                                  "三千万", "１２３",
                                  "💴12",    "99999999999999999999999",
                                  "2.5",    "1.2.3",
                                  "-5",     "",
                                  "0",      ",",
                                  ".",      " 12 ",
                                  "12\n34", "1234567890123456789012345678901234567890"};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;  // empty: the text Qt Test derives from the key
};

QList<Key> allKeys() {
    QList<Key> keys;
    for (char c = '0'; c <= '9'; ++c) keys.append({Qt::Key(c), {}, QString(QChar(c))});
    for (const char* t : {".", ",", "-", " ", "a", "Z", "+", "e"})
        keys.append({Qt::Key(t[0] >= 'a' ? t[0] - 32 : t[0]), {}, QString::fromLatin1(t)});
    keys.append({Qt::Key_unknown, {}, QString::fromUtf8("。")});
    keys.append({Qt::Key_unknown, {}, QString::fromUtf8("５")});
    for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
                      Qt::Key_End, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab,
                      Qt::Key_Backtab, Qt::Key_Insert})
        keys.append({k, {}, {}});
    for (Qt::Key k :
         {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete, Qt::Key_Insert})
        keys.append({k, Qt::ShiftModifier, {}});
    for (Qt::Key k : {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_Y,
                      Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Tab})
        keys.append({k, Qt::ControlModifier, {}});
    return keys;
}

bool isTypedForm(const QString& text, int kind) {
    if (kind == 3) {
        if (text.size() > 6) return false;
        for (QChar c : text)
            if (!(c.isDigit() && c.unicode() < 0x80) && c != QLatin1Char('.')) return false;
        return true;
    }
    const std::string ascii = text.toStdString();
    return text.isEmpty() || formatNumber(ascii, kPatterns[kind]) == ascii;
}

}  // namespace

class MainWindowRandomTest : public QObject {
    Q_OBJECT

    template <typename T = QWidget>
    T* find(MainWindow& window, const char* name) {
        const QString objectName = QString::fromLatin1(name);
        T* widget = window.findChild<T*>(objectName);
        // The page behind is built when first shown; build it without showing it.
        auto* tabs = window.findChild<TabControl*>(QStringLiteral("SSTab2"));
        for (int i = 0; !widget && i < tabs->count(); ++i) {
            tabs->page(i);
            widget = window.findChild<T*>(objectName);
        }
        return widget;
    }

  private slots:
    void initTestCase() { setUpApplication(); }

    void randomInputKeepsTheInvariants() {
        int alerts = 0;
        MainWindow window([&alerts] { ++alerts; }, [](const QUrl&) { return true; });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* tabs = find<TabControl>(window, "SSTab2");

        int expectedAlerts = 0;
        const LoanPage loanOracle([&expectedAlerts] { ++expectedAlerts; });
        const RepaymentPage repaymentOracle([&expectedAlerts] { ++expectedAlerts; });
        const auto fieldsOf = [&](int page) {
            QStringList texts;
            const auto read = [&](const char* name) {
                QWidget* w = find(window, name);
                if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
                return static_cast<QLabel*>(w)->text();
            };
            if (page == 0)
                for (const auto& b : kLoanBindings) texts << read(b.control);
            else
                for (const auto& b : kRepaymentBindings) texts << read(b.control);
            return texts;
        };
        // What the page logic makes of the same seven texts.
        const auto oracle = [&](int page, const QStringList& texts, bool execute) {
            QStringList out;
            if (page == 0) {
                LoanFields f;
                for (int i = 0; i < 7; ++i) f.*kLoanBindings[i].field = texts[i].toStdString();
                execute ? (void)loanOracle.execute(f) : loanOracle.clear(f);
                for (const auto& b : kLoanBindings) out << QString::fromStdString(f.*b.field);
            } else {
                RepaymentFields f;
                for (int i = 0; i < 7; ++i) f.*kRepaymentBindings[i].field = texts[i].toStdString();
                execute ? (void)repaymentOracle.execute(f) : repaymentOracle.clear(f);
                for (const auto& b : kRepaymentBindings) out << QString::fromStdString(f.*b.field);
            }
            return out;
        };

        QRandomGenerator random(kSeed);
        const QList<Key> keys = allKeys();
        int executions = 0, accepted = 0;

        for (int step = 0; step < kSteps; ++step) {
            const int action = random.bounded(100);
            const QStringList before[2] = {fieldsOf(0), fieldsOf(1)};
            const int front = tabs->currentIndex();
            QString description;

            if (action < 80) {
                const int page = random.bounded(2);
                const int kind = random.bounded(4);
                const char* name = kBoxes[page][kind];
                if (page != front)
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                      tabs->tabBar()->tabRect(page).center());
                auto* box = find<QLineEdit>(window, name);
                QTest::mouseClick(box, Qt::LeftButton, {},
                                  QPoint(random.bounded(box->width()), box->height() / 2));
                // Digits half the time, so that many executions get as far as the arithmetic.
                const Key& key =
                    keys[random.bounded(random.bounded(2) == 0 ? 10 : int(keys.size()))];
                const bool pastes =
                    (key.key == Qt::Key_Insert && key.modifiers == Qt::ShiftModifier) ||
                    (key.key == Qt::Key_V && key.modifiers == Qt::ControlModifier);
                if (pastes)
                    QApplication::clipboard()->setText(
                        kClipboardTexts[random.bounded(kClipboardTexts.size())]);
                if (key.text.isEmpty()) {
                    QTest::keyClick(box, key.key, key.modifiers);
                } else {
                    QTest::sendKeyEvent(QTest::Click, box, key.key, key.text, key.modifiers);
                }
                description =
                    QStringLiteral("key %1/%2 in %3").arg(key.key).arg(key.modifiers).arg(name);
                // Only a refused paste alerts.
                if (pastes && alerts == expectedAlerts + 1) ++expectedAlerts;
                QCOMPARE(alerts, expectedAlerts);
            } else if (action < 88) {
                const int page = random.bounded(2);
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                  tabs->tabBar()->tabRect(page).center());
                QCOMPARE(tabs->currentIndex(), page);
                description = QStringLiteral("tab %1").arg(page);
            } else {
                const bool execute = action < 96;
                const char* button = front == 0 ? (execute ? "Command1" : "Command2")
                                                : (execute ? "Command7" : "Command8");
                const int alertsBefore = expectedAlerts;
                const QStringList expected = oracle(front, before[front], execute);
                QTest::mouseClick(find<QPushButton>(window, button), Qt::LeftButton);
                QCOMPARE(fieldsOf(front), expected);
                QCOMPARE(alerts, expectedAlerts);
                if (execute) {
                    ++executions;
                    if (expectedAlerts == alertsBefore) ++accepted;
                }
                description = QString::fromLatin1(button);
            }

            // Results change only by Execute and Clear of their own page.
            for (int page = 0; page < 2; ++page) {
                const QStringList now = fieldsOf(page);
                if (action < 88 || page != front) QCOMPARE(now.mid(4), before[page].mid(4));
                for (int kind = 0; kind < 4; ++kind) {
                    const QString name = QString::fromLatin1(kBoxes[page][kind]);
                    const auto* box = find<QLineEdit>(window, kBoxes[page][kind]);
                    QVERIFY2(box->cursorPosition() <= box->text().size(), qPrintable(description));
                    QVERIFY2(isTypedForm(box->text(), kind),
                             qPrintable(QStringLiteral("step %1, %2: %3 holds \"%4\"")
                                            .arg(step)
                                            .arg(description, name, box->text())));
                }
            }
        }
        qInfo("%d steps, %d executions of which %d accepted, %d alerts", kSteps, executions,
              accepted, alerts);
        QVERIFY(accepted > 0 && accepted < executions);
    }
};

QTEST_MAIN(MainWindowRandomTest)
#include "main_window_random_test.moc"
