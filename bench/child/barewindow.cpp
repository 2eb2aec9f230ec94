// The yardstick of the whole-process benchmarks: a Qt program that shows one window and waits.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(520, 520);
    window.show();
    return QApplication::exec();
}
