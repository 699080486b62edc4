// EntryReplay against the real thing: seeded random action sequences run through the replay and
// through an entry box of the window, comparing text, caret, selection and alerts after every
// step, for the three kinds of box. A failure is shrunk to the shortest sequence that still
// shows it, and printed step by step.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QtTest>

#include <optional>
#include <vector>

#include "tests/support/entry_replay.h"
#include "ui/main_window/main_window.h"
#include "ui/shared/application.h"

using namespace polvenka;
using namespace polvenka::ui;

namespace {

// POLVENKA_DIFF_SEED and POLVENKA_DIFF_SEQUENCES run other or more sequences.
constexpr quint32 kSeed = 20261213;
constexpr int kSequences = 6000;
constexpr int kLongestSequence = 24;

struct Box {
    const char* name;
    EntryKind kind;
};
constexpr Box kBoxes[] = {
    {"txtMoney", EntryKind::Amount}, {"txtYear", EntryKind::Years}, {"txtRate", EntryKind::Rate}};

struct Action {
    enum Kind {
        Type,
        Backspace,
        Delete,
        ShiftDelete,
        Paste,
        Home,
        End,
        Left,
        Right,
        // What the program does to a box: set its text, select, place the caret.
        SetText,
        Select,
        Caret
    } kind;
    bool shift = false;
    QString text = {};  // the character typed, the text pasted or set
    int start = 0;
    int length = 0;
};

struct State {
    QString text;
    int caret = 0;
    int anchor = 0;
    int alerts = 0;
    bool operator==(const State&) const = default;
};

QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c.unicode() < 0x20)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString describe(const Action& a) {
    const QString shift = a.shift ? QStringLiteral("Shift+") : QString();
    switch (a.kind) {
        case Action::Type:
            return QStringLiteral("type ") + quoted(a.text);
        case Action::Backspace:
            return QStringLiteral("Backspace");
        case Action::Delete:
            return QStringLiteral("Delete");
        case Action::ShiftDelete:
            return QStringLiteral("Shift+Delete");
        case Action::Paste:
            return QStringLiteral("paste ") + quoted(a.text);
        case Action::Home:
            return shift + QStringLiteral("Home");
        case Action::End:
            return shift + QStringLiteral("End");
        case Action::Left:
            return shift + QStringLiteral("Left");
        case Action::Right:
            return shift + QStringLiteral("Right");
        case Action::SetText:
            return QStringLiteral("program sets ") + quoted(a.text);
        case Action::Select:
            return QStringLiteral("program selects %1, %2").arg(a.start).arg(a.length);
        case Action::Caret:
            return QStringLiteral("program puts the caret at %1").arg(a.start);
    }
    return {};
}

QString describe(const State& s) {
    return QStringLiteral("%1 caret %2 anchor %3 alerts %4")
        .arg(quoted(s.text))
        .arg(s.caret)
        .arg(s.anchor)
        .arg(s.alerts);
}

// Texts to paste: what people copy from elsewhere, right and wrong.
const QStringList kPastes{
    "1,5",   "12.5",       "12345", "３０００", "２．５", "三千万",    "😀",
    "💴12",   "12a",        ",",     ".",        "",       "1,234,567", "0",
    "00012", "１，０００", " 12",   "12\n",     "-5",     "1.2.3",     "99999999999999999999999"};
// Texts the program might set, to put code points of every width under the caret.
const QStringList kProgramTexts{"",    "1234", "1,2345", "😀",    "12😀3", "三千万",
                                "2.5", "１２", "a😀😀b",   "0012", "💴",    "9,999,999,999"};

QString randomDigits(QRandomGenerator& random, int maxLength) {
    QString digits;
    for (int n = random.bounded(maxLength + 1); n > 0; --n)
        digits += QChar(u'0' + random.bounded(10));
    return digits;
}

QString randomPaste(QRandomGenerator& random) {
    switch (random.bounded(4)) {
        case 0:
            return kPastes[random.bounded(kPastes.size())];
        case 1: {  // digits, perhaps with a separator or a point in them
            QString text = randomDigits(random, 13);
            if (!text.isEmpty() && random.bounded(3) == 0)
                text.insert(random.bounded(text.size() + 1),
                            random.bounded(2) ? QLatin1Char(',') : QLatin1Char('.'));
            return text;
        }
        case 2: {  // full-width digits
            QString text;
            for (QChar c : randomDigits(random, 4)) text += QChar(c.unicode() - u'0' + 0xFF10);
            return text;
        }
        default:
            return randomDigits(random, 3);
    }
}

// A position at a code point boundary: what a click or an arrow key can reach.
int randomPosition(QRandomGenerator& random, const QString& text) {
    int position = random.bounded(int(text.size()) + 1);
    if (position > 0 && position < text.size() && text[position].isLowSurrogate()) --position;
    return position;
}

Action randomAction(QRandomGenerator& random, const QString& text) {
    const int roll = random.bounded(100);
    const bool shift = random.bounded(2) == 0;
    if (roll < 30) return {Action::Type, false, QString(QChar(u'0' + random.bounded(10)))};
    if (roll < 37) {
        static const char16_t others[] = {u'.', u',', u'a', u' ', u'-', u'Z', u'+'};
        return {Action::Type, false, QString(QChar(others[random.bounded(7)]))};
    }
    if (roll < 45) return {Action::Backspace};
    if (roll < 48) return {Action::Delete};
    if (roll < 50) return {Action::ShiftDelete};
    if (roll < 62) return {Action::Paste, false, randomPaste(random)};
    if (roll < 66) return {Action::Home, shift};
    if (roll < 70) return {Action::End, shift};
    if (roll < 78) return {Action::Left, shift};
    if (roll < 86) return {Action::Right, shift};
    if (roll < 90)
        return {Action::SetText, false, kProgramTexts[random.bounded(kProgramTexts.size())]};
    if (roll < 95) {
        const int start = randomPosition(random, text);
        const int end = randomPosition(random, text);
        return {Action::Select, false, {}, start, end - start};
    }
    return {Action::Caret, false, {}, randomPosition(random, text)};
}

}  // namespace

Q_DECLARE_METATYPE(Action)

class EntryDifferentialTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;
    int alerts = 0;
    EntryReplay::Arrows arrows = EntryReplay::Arrows::EndSelection;

    QLineEdit* box(const char* name) {
        auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        if (!box) qFatal("no entry box %s", name);
        return box;
    }

    State stateOf(const QLineEdit* edit) const {
        const int caret = edit->cursorPosition();
        int anchor = caret;
        if (edit->hasSelectedText())
            anchor =
                caret == edit->selectionStart() ? edit->selectionEnd() : edit->selectionStart();
        return {edit->text(), caret, anchor, alerts};
    }
    static State stateOf(const EntryReplay& replay) {
        return {QString::fromStdU16String(replay.text()), replay.caret(), replay.anchor(),
                replay.alerts()};
    }

    static void perform(EntryReplay& replay, const Action& a) {
        const std::u16string text = a.text.toStdU16String();
        switch (a.kind) {
            case Action::Type:
                return replay.type(text[0]);
            case Action::Backspace:
                return replay.backspace();
            case Action::Delete:
            case Action::ShiftDelete:
                return replay.pressDelete();
            case Action::Paste:
                replay.paste(text);
                return;
            case Action::Home:
                return replay.home(a.shift);
            case Action::End:
                return replay.end(a.shift);
            case Action::Left:
                return replay.left(a.shift);
            case Action::Right:
                return replay.right(a.shift);
            case Action::SetText:
                return replay.setText(text);
            case Action::Select:
                return replay.select(a.start, a.length);
            case Action::Caret:
                return replay.setCaret(a.start);
        }
    }

    static void perform(QLineEdit* edit, const Action& a) {
        const Qt::KeyboardModifiers shift = a.shift ? Qt::ShiftModifier : Qt::NoModifier;
        switch (a.kind) {
            case Action::Type:
                return QTest::keyClick(edit, a.text[0].toLatin1());
            case Action::Backspace:
                return QTest::keyClick(edit, Qt::Key_Backspace);
            case Action::Delete:
                return QTest::keyClick(edit, Qt::Key_Delete);
            case Action::ShiftDelete:
                return QTest::keyClick(edit, Qt::Key_Delete, Qt::ShiftModifier);
            case Action::Paste:
                QApplication::clipboard()->setText(a.text);
                return QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            case Action::Home:
                return QTest::keyClick(edit, Qt::Key_Home, shift);
            case Action::End:
                return QTest::keyClick(edit, Qt::Key_End, shift);
            case Action::Left:
                return QTest::keyClick(edit, Qt::Key_Left, shift);
            case Action::Right:
                return QTest::keyClick(edit, Qt::Key_Right, shift);
            case Action::SetText:
                return edit->setText(a.text);
            case Action::Select:
                // Shrinking can leave a start beyond the text, which both sides ignore.
                if (a.start > edit->text().size()) return;
                return edit->setSelection(a.start, a.length);
            case Action::Caret:
                return edit->setCursorPosition(a.start);
        }
    }

    // Runs a sequence from an empty box on both sides; the index of the first step after which
    // they differ, if any.
    std::optional<int> firstDifference(const Box& b, const std::vector<Action>& actions,
                                       QStringList* log = nullptr) {
        QLineEdit* edit = box(b.name);
        edit->setText(QString());
        alerts = 0;
        EntryReplay replay(b.kind, arrows);
        for (int i = 0; i < int(actions.size()); ++i) {
            perform(edit, actions[i]);
            perform(replay, actions[i]);
            const State real = stateOf(edit), model = stateOf(replay);
            if (log) {
                *log << QStringLiteral("  %1. %2").arg(i + 1).arg(describe(actions[i]));
                *log << QStringLiteral("       line edit %1").arg(describe(real));
                if (!(real == model))
                    *log << QStringLiteral("       replay    %1").arg(describe(model));
            }
            if (!(real == model)) return i;
        }
        return std::nullopt;
    }

    // Drops steps, longest runs first, for as long as the sequence still shows a difference.
    std::vector<Action> shrink(const Box& b, std::vector<Action> actions) {
        for (std::size_t run = actions.size() / 2; run >= 1; run = run > 1 ? run / 2 : 0) {
            for (std::size_t at = 0; at + run <= actions.size();) {
                std::vector<Action> shorter = actions;
                shorter.erase(shorter.begin() + at, shorter.begin() + at + run);
                if (const auto failed = firstDifference(b, shorter)) {
                    shorter.resize(*failed + 1);
                    actions = std::move(shorter);
                } else {
                    at += 1;
                }
            }
        }
        return actions;
    }

  private slots:
    void initTestCase() {
        setUpApplication();
        window =
            std::make_unique<MainWindow>([this] { ++alerts; }, [](const QUrl&) { return true; });
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // The platform's key scheme decides what an arrow does to a selection.
        QLineEdit* rate = box("txtRate");
        rate->setText(QStringLiteral("12"));
        rate->setSelection(0, 2);
        QTest::keyClick(rate, Qt::Key_Left);
        arrows = rate->cursorPosition() == 0 ? EntryReplay::Arrows::EndSelection
                                             : EntryReplay::Arrows::StepFromCaret;
        rate->setText(QString());
        qInfo("platform %s: arrows %s a selection", qPrintable(QGuiApplication::platformName()),
              arrows == EntryReplay::Arrows::EndSelection ? "end" : "step from the caret of");
    }

    void replayMatchesTheLineEdit() {
        const quint32 seed = qEnvironmentVariableIsSet("POLVENKA_DIFF_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("POLVENKA_DIFF_SEED"))
                                 : kSeed;
        const int sequences = qEnvironmentVariableIsSet("POLVENKA_DIFF_SEQUENCES")
                                  ? qEnvironmentVariableIntValue("POLVENKA_DIFF_SEQUENCES")
                                  : kSequences;
        QRandomGenerator random(seed);
        int steps = 0, refusals = 0;
        for (int sequence = 0; sequence < sequences; ++sequence) {
            const Box& b = kBoxes[sequence % 3];
            // Generated against the replay, so that positions fall inside the text.
            std::vector<Action> actions;
            EntryReplay planner(b.kind, arrows);
            for (int n = 1 + random.bounded(kLongestSequence); n > 0; --n) {
                actions.push_back(randomAction(random, QString::fromStdU16String(planner.text())));
                perform(planner, actions.back());
            }
            steps += int(actions.size());
            refusals += planner.alerts();
            const auto failed = firstDifference(b, actions);
            if (!failed) continue;
            actions.resize(*failed + 1);
            const std::vector<Action> shortest = shrink(b, actions);
            QStringList log;
            firstDifference(b, shortest, &log);
            qWarning("%s (seed %u, sequence %d) differs after %d steps:\n%s", b.name, seed,
                     sequence, int(shortest.size()), qPrintable(log.join(QLatin1Char('\n'))));
            QFAIL("the replay differs from the line edit");
        }
        qInfo("%d sequences, %d steps, %d refused pastes", sequences, steps, refusals);
    }

    // The rows of the entry tests that once set the replay apart from the line edit.
    void knownSequences_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QList<Action>>("actions");
        const auto type = [](QChar c) { return Action{Action::Type, false, QString(c)}; };
        const auto paste = [](const char* text) {
            return Action{Action::Paste, false, QString::fromUtf8(text)};
        };
        const Action backspace{Action::Backspace};
        const Action shiftLeft{Action::Left, true};
        QTest::newRow("emoji pasted into a rate box") << 2 << QList<Action>{paste("😀"), backspace};
        QTest::newRow("emoji, then digits before it")
            << 0 << QList<Action>{paste("😀"), {Action::Home}, paste("123"), backspace};
        QTest::newRow("emoji set by the program")
            << 0 << QList<Action>{{Action::SetText, false, QString::fromUtf8("1234😀")}, backspace};
        QTest::newRow("edit leaving the text equal")
            << 0
            << QList<Action>{
                   type('1'), type('2'), type('3'), type('4'), {Action::Select, false, {}, 2, 1},
                   type('2')};
        QTest::newRow("backward selection")
            << 0
            << QList<Action>{type('1'),     type('2'), type('3'), type('4'), type('5'), type('6'),
                             {Action::End}, shiftLeft, shiftLeft, shiftLeft, type('9')};
        QTest::newRow("comma into a rate box") << 2 << QList<Action>{paste("1,5")};
        QTest::newRow("five digits into a years box") << 1 << QList<Action>{paste("12345")};
        QTest::newRow("point into an amount box") << 0 << QList<Action>{paste("12.5")};
        QTest::newRow("full-width digits") << 0 << QList<Action>{paste("３０００")};
        QTest::newRow("letters") << 0 << QList<Action>{paste("12a"), paste("三千万")};
    }

    void knownSequences() {
        QFETCH(int, box);
        QFETCH(QList<Action>, actions);
        QStringList log;
        const auto failed =
            firstDifference(kBoxes[box], std::vector<Action>(actions.begin(), actions.end()), &log);
        QVERIFY2(!failed, qPrintable(log.join(QLatin1Char('\n'))));
    }

    // The paths that bypass the keys: each obeys the same rule.
    void contextMenuPasteObeysTheRule() {
        QLineEdit* rate = box("txtRate");
        rate->setText(QString());
        const auto pasteFromMenu = [rate](const QString& clipboard) {
            QApplication::clipboard()->setText(clipboard);
            QContextMenuEvent event(QContextMenuEvent::Mouse, rate->rect().center(),
                                    rate->mapToGlobal(rate->rect().center()));
            QApplication::sendEvent(rate, &event);
            QMenu* menu = rate->findChildren<QMenu*>().value(0);
            QVERIFY(menu);
            const QString paste = QLineEdit::tr("&Paste");
            for (QAction* action : menu->actions())
                if (action->text().startsWith(paste)) action->trigger();
            delete menu;
        };
        alerts = 0;
        pasteFromMenu(QStringLiteral("1,5"));
        QCOMPARE(rate->text(), QString());
        QCOMPARE(alerts, 1);
        pasteFromMenu(QStringLiteral("２．５"));
        QCOMPARE(rate->text(), QStringLiteral("2.5"));
        QCOMPARE(alerts, 1);
    }

    void dropObeysTheRule() {
        QLineEdit* money = box("txtMoney");
        money->setText(QString());
        const auto drop = [money](const QString& text) {
            QMimeData data;
            data.setText(text);
            // The drop goes where the drag entered.
            QDragEnterEvent enter(money->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(money, &enter);
            QDropEvent event(money->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(money, &event);
            return event.isAccepted();
        };
        alerts = 0;
        QVERIFY(!drop(QStringLiteral("12.5")));
        QCOMPARE(money->text(), QString());
        QCOMPARE(alerts, 1);
        QVERIFY(drop(QStringLiteral("３０００")));
        QCOMPARE(money->text(), QStringLiteral("3,000"));
        QCOMPARE(alerts, 1);
    }

    void middleClickObeysTheRule() {
        if (!QApplication::clipboard()->supportsSelection())
            QSKIP("this platform keeps no selection to paste with the middle button");
        QLineEdit* years = box("txtYear");
        years->setText(QString());
        alerts = 0;
        QApplication::clipboard()->setText(QStringLiteral("12345"), QClipboard::Selection);
        QTest::mouseClick(years, Qt::MiddleButton);
        QCOMPARE(years->text(), QString());
        QCOMPARE(alerts, 1);
        QApplication::clipboard()->setText(QStringLiteral("３５"), QClipboard::Selection);
        QTest::mouseClick(years, Qt::MiddleButton);
        QCOMPARE(years->text(), QStringLiteral("35"));
        QCOMPARE(alerts, 1);
    }
};

QTEST_MAIN(EntryDifferentialTest)
#include "entry_differential_test.moc"
