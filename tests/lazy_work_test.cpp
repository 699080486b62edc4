// Work the window leaves undone until it is needed: no image-format plugin before the first frame,
// the front page built once the window is mapped, the page behind when first shown, one
// regrouping per edit, no fontconfig name search.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <optional>

#include "entry/entry_kind.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/tab_control.h"
#include "ui/shared/application.h"
#include "ui/shared/entry_line_edit.h"
#include "ui/shared/fonts.h"

using namespace polvenka;
using namespace polvenka::ui;

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// The image-format plugins mapped into this process.
QStringList imageFormatPlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << QString::fromLocal8Bit(line.mid(line.indexOf('/')));
    plugins.removeDuplicates();
    return plugins;
}

// Calls a function with every event the application delivers.
class EventWatch : public QObject {
  public:
    explicit EventWatch(std::function<void(QObject*, QEvent*)> watch) : watch_(std::move(watch)) {}
    bool eventFilter(QObject* object, QEvent* event) override {
        watch_(object, event);
        return false;
    }

  private:
    std::function<void(QObject*, QEvent*)> watch_;
};

}  // namespace

class LazyWorkTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

    TabControl* tabs() { return window->findChild<TabControl*>(QStringLiteral("SSTab2")); }

  private slots:
    void initTestCase() { setUpApplication(); }

    void init() {
        window = std::make_unique<MainWindow>([] {});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    // First: once a plugin is loaded, it stays.
    void noImageFormatPluginUntilAnIconIsDrawn() {
        QCoreApplication::processEvents();
        QCOMPARE(imageFormatPlugins(), QStringList());
        const QIcon icon = QApplication::windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        // Its raw pixels are the picture's (which alone tells its colour space).
        const auto pixels = [](const QImage& image) {
            const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            return QByteArray(reinterpret_cast<const char*>(premultiplied.constBits()),
                              premultiplied.sizeInBytes());
        };
        QCOMPARE(pixels(icon.pixmap(32).toImage()), pixels(QImage(QStringLiteral(":/icon.png"))));
        // The menu bar's overflow button still has its icon, read when asked for.
        auto* overflow = window->menuBar()->findChild<QToolButton*>();
        QVERIFY(overflow);
        QVERIFY(!overflow->icon().isNull());
        QVERIFY(!overflow->icon().pixmap(16).isNull());
    }

    // Built after the window is asked to map, and in its first frame: no frame shows it empty.
    void frontPageIsBuiltOnceTheWindowIsMapped() {
        window.reset();
        MainWindow form([] {});
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("txtMoney")));
        std::optional<bool> fieldAtFirstPaint;
        auto watch = [&form, &fieldAtFirstPaint](QObject* object, QEvent* event) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (event->type() == QEvent::Paint && widget && widget->window() == &form &&
                !fieldAtFirstPaint) {
                auto* money = form.findChild<QWidget*>(QStringLiteral("txtMoney"));
                fieldAtFirstPaint = money && money->isVisibleTo(&form);
            }
        };
        EventWatch filter(watch);
        qApp->installEventFilter(&filter);
        form.show();
        auto* money = form.findChild<QLineEdit*>(QStringLiteral("txtMoney"));
        QVERIFY(money && money->isVisible());
        QVERIFY(form.findChild<QWidget*>(QStringLiteral("Line1"))->isVisible());
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("txtMoney3")));
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_VERIFY(fieldAtFirstPaint.has_value());
        qApp->removeEventFilter(&filter);
        QVERIFY(*fieldAtFirstPaint);
        QCOMPARE(QApplication::focusWidget(), money);
        // Shown again, it keeps its widgets and what was typed.
        QTest::keyClicks(money, QStringLiteral("12"));
        form.hide();
        form.show();
        QCOMPARE(form.findChildren<QLineEdit*>(QStringLiteral("txtMoney")).size(), 1);
        QCOMPARE(money->text(), QStringLiteral("12"));
    }

    void pageBehindIsBuiltWhenFirstShown() {
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("txtMoney3")));
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("Line3")));
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("txtMoney")));
        tabs()->setCurrentIndex(1);
        auto* money = window->findChild<QLineEdit*>(QStringLiteral("txtMoney3"));
        QVERIFY(money && money->isVisible());
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("Line3"))->isVisible());
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("txtMoney"))->isVisible());
        // Built once: back and forth keeps its widgets and what was typed.
        QTest::keyClicks(money, QStringLiteral("1234"));
        tabs()->setCurrentIndex(0);
        tabs()->setCurrentIndex(1);
        QCOMPARE(window->findChildren<QLineEdit*>(QStringLiteral("txtMoney3")).size(), 1);
        QCOMPARE(money->text(), QStringLiteral("1,234"));
    }

    void pageBehindCanBeBuiltWithoutShowingIt() {
        QWidget* page = tabs()->page(1);
        QVERIFY(!page->isVisible());
        QCOMPARE(tabs()->currentIndex(), 0);
        auto* money = window->findChild<QLineEdit*>(QStringLiteral("txtMoney3"));
        QVERIFY(money && !money->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtMoney"));
        tabs()->setCurrentIndex(1);
        QVERIFY(money->isVisible());
    }

    // Each edit is set, laid out and announced once, already regrouped.
    void oneTextChangePerEdit_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("amount") << int(EntryKind::Amount) << "12345\b"
                                << QStringList{"1", "12", "123", "1,234", "12,345", "1,234"};
        QTest::newRow("leading_zero") << int(EntryKind::Amount) << "05" << QStringList{"", "5"};
        QTest::newRow("years") << int(EntryKind::Years) << "35\b" << QStringList{"3", "35", "3"};
        QTest::newRow("rate") << int(EntryKind::Rate) << "2.5" << QStringList{"2", "2.", "2.5"};
    }

    void oneTextChangePerEdit() {
        QFETCH(int, kind);
        QFETCH(QString, keys);
        QFETCH(QStringList, changes);
        EntryLineEdit entry(static_cast<EntryKind>(kind), Alert(), nullptr);
        QLineEdit& box = entry;
        QStringList seen;
        connect(&box, &QLineEdit::textChanged, this, [&seen](const QString& t) { seen << t; });
        for (QChar key : keys) {
            if (key == QLatin1Char('\b'))
                QTest::keyClick(&box, Qt::Key_Backspace);
            else
                QTest::keyClick(&box, key.toLatin1());
            QCOMPARE(box.cursorPosition(), box.text().size());
        }
        QCOMPARE(seen, changes);
    }

    void familyFromTheInstalledList_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("chosen");
        const QString ms = qs("ＭＳ Ｐゴシック");
        QTest::newRow("ms_by_its_japanese_name")
            << QStringList{"DejaVu Sans", "IPAPGothic", ms} << ms;
        QTest::newRow("ms_by_its_english_name")
            << QStringList{"IPAPGothic", "MS PGothic"} << QStringLiteral("MS PGothic");
        QTest::newRow("ms_from_two_foundries")
            << QStringList{"IPAPGothic", "MS PGothic [Ricoh]", "MS PGothic [Microsoft]"}
            << QStringLiteral("MS PGothic");
        QTest::newRow("ipa") << QStringList{"Noto Sans CJK JP", "IPAPGothic", "IPAGothic"}
                             << QStringLiteral("IPAPGothic");
        QTest::newRow("ipa_not_its_fixed_width_sister")
            << QStringList{"IPAGothic", "Noto Sans CJK JP"} << QStringLiteral("Noto Sans CJK JP");
        QTest::newRow("none") << QStringList{"DejaVu Sans"} << ms;
    }

    void familyFromTheInstalledList() {
        QFETCH(QStringList, installed);
        QFETCH(QString, chosen);
        QCOMPARE(chooseFamily(installed), chosen);
    }
};

QTEST_MAIN(LazyWorkTest)
#include "lazy_work_test.moc"
