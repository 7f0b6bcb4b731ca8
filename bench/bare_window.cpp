// The baselines: the least a Qt 6 Widgets program does to show a small window,
// and, given a TEXT argument, the same window showing that text in a label, as
// the start of any program that draws text pays for its fonts.
// Usage: bare_window [TEXT]
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <memory>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::unique_ptr<QWidget> window;
    if (argc > 1)
        window = std::make_unique<QLabel>(QString::fromLocal8Bit(argv[1]));
    else
        window = std::make_unique<QWidget>();
    window->setWindowTitle("Bare window");
    window->resize(169, 25);
    window->show();
    return application.exec();
}
