// The baseline: the least a Qt 6 Widgets program does to show a small window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare window");
    window.resize(169, 25);
    window.show();
    return application.exec();
}
