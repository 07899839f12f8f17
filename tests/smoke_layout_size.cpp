// Prints the window's layout size in pixels ("WIDTH HEIGHT") as the framework
// computes it on the current display, for the smoke test to compare with the
// real window.
#include <QApplication>
#include <cstdio>

#include "app/Tavilon.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const Upp::Size size = Tavilon::GetLayoutSize();
    std::printf("%d %d\n", size.cx, size.cy);
    return 0;
}
