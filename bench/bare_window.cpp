// The baselines: the least a Qt 6 Widgets program does to show a window of Polvenka's size, and
// (with --caption) the same window showing one Japanese caption, which is what loading the
// font database and a Japanese face costs on its own.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(488, 334);
    if (argc > 1 && QByteArray(argv[1]) == "--caption") {
        auto* caption = new QLabel(QString::fromUtf8("借入額→返済額"), &window);
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPointSizeF(12);
        caption->setFont(font);
        caption->move(10, 10);
    }
    window.show();
    return QApplication::exec();
}
