// The peer of scripts/measure.sh: an empty Qt main window, linked with Qt alone, started and left
// idle as the program is. What it costs to start, to hold in memory and to sit idle is the floor
// any Qt program pays on this machine. It opens maximised, as the program's main window does, so
// that both hold a window surface of the same size and both wait for the window manager's
// maximised layout.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Empty Qt main window");
    window.showMaximized();
    return application.exec();
}
