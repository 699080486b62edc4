// The baseline: the least a Qt 6 Widgets program does to show a window of Polvenka's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(488, 334);
    window.show();
    return QApplication::exec();
}
