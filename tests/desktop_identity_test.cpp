#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "ui/shared/application.h"

// The window and its desktop entry must name each other, or docks and Wayland compositors show a
// generic icon: the window's desktop file name is the entry's, and the window class that X11
// gives a Qt window (the application name) is the entry's StartupWMClass.
class DesktopIdentityTest : public QObject {
    Q_OBJECT

    static QString entryValue(const char* key) {
        QFile entry(QStringLiteral(POLVENKA_DESKTOP_ENTRY));
        if (!entry.open(QIODevice::ReadOnly | QIODevice::Text)) return QStringLiteral("(no entry)");
        const QByteArray prefix = QByteArray(key) + '=';
        while (!entry.atEnd()) {
            const QByteArray line = entry.readLine().trimmed();
            if (line.startsWith(prefix)) return QString::fromUtf8(line.mid(prefix.size()));
        }
        return QStringLiteral("(no %1)").arg(QLatin1String(key));
    }

  private slots:
    void initTestCase() { polvenka::ui::setUpApplication(); }

    void desktopFileNameIsTheEntrysName() {
        QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
                 QFileInfo(QStringLiteral(POLVENKA_DESKTOP_ENTRY)).fileName());
    }

    void iconIsNamedAfterTheEntry() {
        QCOMPARE(entryValue("Icon"), QGuiApplication::desktopFileName());
    }

    void windowClassIsTheEntrysStartupWMClass() {
        QCOMPARE(entryValue("StartupWMClass"), QCoreApplication::applicationName());
    }
};

QTEST_MAIN(DesktopIdentityTest)
#include "desktop_identity_test.moc"
