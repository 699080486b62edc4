// Which file of the sound theme the alert plays, looked up as the XDG sound theme
// rules say, so that libcanberra is given a file and keeps no lookup cache on disk.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/shared/alert_sound.h"

using namespace polvenka::ui;

class AlertSoundTest : public QObject {
    Q_OBJECT

  private slots:
    void findsTheThemesFile_data() {
        QTest::addColumn<QStringList>("files");  // folder number / name in the stereo folder
        QTest::addColumn<QString>("found");
        QTest::newRow("the event's own name")
            << QStringList{"0/bell-window-system.oga", "0/bell.oga"} << "0/bell-window-system.oga";
        QTest::newRow("a shorter name") << QStringList{"0/bell.oga"} << "0/bell.oga";
        QTest::newRow("the user's folder first")
            << QStringList{"0/bell.oga", "1/bell-window-system.oga"} << "0/bell.oga";
        QTest::newRow("a later folder") << QStringList{"1/bell.ogg"} << "1/bell.ogg";
        QTest::newRow("wave") << QStringList{"0/bell-window-system.wav"}
                              << "0/bell-window-system.wav";
        QTest::newRow("disabled by the user")
            << QStringList{"0/bell-window-system.disabled", "1/bell.oga"} << "";
        QTest::newRow("another event only") << QStringList{"0/message.oga"} << "";
        QTest::newRow("no theme") << QStringList{} << "";
    }

    void findsTheThemesFile() {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        QTemporaryDir root;
        const QStringList folders{root.filePath(QStringLiteral("0")),
                                  root.filePath(QStringLiteral("1"))};
        for (const QString& file : files) {
            const QString folder = folders[file.left(1).toInt()];
            const QString path =
                folder + QStringLiteral("/sounds/freedesktop/stereo/") + file.mid(2);
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile sound(path);
            QVERIFY(sound.open(QIODevice::WriteOnly));
        }
        const QString expected =
            found.isEmpty() ? QString()
                            : folders[found.left(1).toInt()] +
                                  QStringLiteral("/sounds/freedesktop/stereo/") + found.mid(2);
        QCOMPARE(alertSoundFile(folders), expected);
    }
};

QTEST_MAIN(AlertSoundTest)
#include "alert_sound_test.moc"
