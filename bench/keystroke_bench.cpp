// The keystroke path: the same long run of digits, Backspaces and Deletes typed into a real
// amount box and into a plain QLineEdit, through Qt's own key event delivery: the time per key,
// and how often each box announces a changed text. Under callgrind, `keystroke_bench --once`
// types a run of 100 keys once, to count formats and relayouts per key.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "entry/entry_kind.h"
#include "ui/shared/entry_line_edit.h"

namespace {

struct Key {
    Qt::Key key;
    char text;
};

// Ten digits to fill the box, Backspaces back down, a Delete now and then.
std::vector<Key> keyRun(int length) {
    std::vector<Key> keys;
    for (int i = 0; static_cast<int>(keys.size()) < length; ++i) {
        for (int d = 0; d < 10; ++d)
            keys.push_back({Qt::Key(Qt::Key_1 + d % 9), char('1' + d % 9)});
        for (int b = 0; b < 6; ++b) keys.push_back({Qt::Key_Backspace, '\b'});
        if (i % 4 == 3) keys.push_back({Qt::Key_Delete, 0});
    }
    return keys;
}

double typeAll(QLineEdit* box, const std::vector<Key>& keys) {
    box->clear();
    QElapsedTimer timer;
    timer.start();
    for (const Key& k : keys) QTest::sendKeyEvent(QTest::Click, box, k.key, k.text, Qt::NoModifier);
    return static_cast<double>(timer.nsecsElapsed()) / static_cast<double>(keys.size());
}

int countTextChanges(QLineEdit* box, const std::vector<Key>& keys) {
    box->clear();
    int changes = 0;
    const auto connection =
        QObject::connect(box, &QLineEdit::textChanged, [&changes] { ++changes; });
    for (const Key& k : keys) QTest::sendKeyEvent(QTest::Click, box, k.key, k.text, Qt::NoModifier);
    QObject::disconnect(connection);
    return changes;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    // The baseline: Qt's own line edit with the same length limit and alignment, no regrouping.
    auto* plain = new QLineEdit(&window);
    plain->setMaxLength(13);
    plain->setAlignment(Qt::AlignRight);
    auto* amount = new polvenka::ui::EntryLineEdit(
        polvenka::EntryKind::Amount, [] {}, &window);
    amount->setAlignment(Qt::AlignRight);
    window.show();

    if (argc > 1 && QByteArray(argv[1]) == "--once") {
        for (const Key& k : keyRun(100))
            QTest::sendKeyEvent(QTest::Click, amount, k.key, k.text, Qt::NoModifier);
        return 0;
    }

    const std::vector<Key> counted = keyRun(1000);
    const int plainChanges = countTextChanges(plain, counted);
    const int amountChanges = countTextChanges(amount, counted);

    const std::vector<Key> keys = keyRun(20000);
    std::vector<double> plainNs, amountNs;
    typeAll(plain, keys);  // warm-up
    typeAll(amount, keys);
    for (int round = 0; round < 7; ++round) {
        plainNs.push_back(typeAll(plain, keys));
        amountNs.push_back(typeAll(amount, keys));
    }
    const double p = median(plainNs), a = median(amountNs);
    std::printf("%-28s %12s %12s %8s %8s\n", "keystroke (median of 7)", "QLineEdit", "amount box",
                "ratio", "target");
    std::printf("%-28s %12.0f %12.0f %8.3f %8s\n", "ns per key", p, a, a / p, "1.50");
    const double n = static_cast<double>(counted.size()) / 100;
    std::printf("%-28s %12.0f %12.0f\n", "text changes per 100 keys", plainChanges / n,
                amountChanges / n);
    return 0;
}
