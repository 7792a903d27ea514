// The minimal Qt widgets program the start-up benchmark compares the program with: an
// application object and one shown main window of the program's size, nothing else linked but
// Qt Widgets. Prints when its window was mapped and first painted, and exits.
// With "--text" the window shows one line of text: a window that draws any text pays for the
// fonts' first use, which the bare window never does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <cstdio>
#include <cstring>

#include "startupwatch.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1117, 760);
    if (argc >= 2 && std::strcmp(argv[1], "--text") == 0) {
        window.setCentralWidget(new QLabel(QStringLiteral("Skarnel"), &window));
    }
    StartupWatch watch(&window);
    window.show();
    QApplication::exec();
    std::printf("mapped=%lld painted=%lld cpu=%lld\n", static_cast<long long>(watch.mappedAt),
                static_cast<long long>(watch.paintedAt),
                static_cast<long long>(watch.cpuWhenMapped));
    return 0;
}
