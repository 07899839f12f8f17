#include "AppFrame.h"

#include <QApplication>

namespace Upp {

namespace {
int exit_code = 0;
Vector<WString> command_line;
}  // namespace

const Vector<WString>& CommandLine()
{
    return command_line;
}

int GetExitCode()
{
    return exit_code;
}

void SetExitCode(int code)
{
    exit_code = code;
}

int RunGuiApplication(int argc, char** argv, void (*app_main)())
{
    QApplication application(argc, argv);
    for (int i = 1; i < argc; ++i)
        command_line.Add(FromUtf8(argv[i], static_cast<int>(std::strlen(argv[i]))));
    app_main();
    return GetExitCode();
}

}  // namespace Upp
