// The baseline of the start-up: a bare Qt window built alone, linked with Qt
// Widgets only, started the way the start-up benchmark starts the client. It
// prints "login-shown" once its window's show has been handled, as the
// client's start-up does for its login window.

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        std::printf("%s\n", window.isVisible() ? "login-shown" : "login-missing");
        std::fflush(stdout);
        QCoreApplication::exit(window.isVisible() ? 0 : 1);
    });
    return app.exec();
}
