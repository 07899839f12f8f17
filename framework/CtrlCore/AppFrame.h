// The application frame: start the GUI layer, keep the command line, run the
// common start-up, call AppMain, close what is still open, shut down, and
// return the framework's exit code.
#pragma once

#include <Core/Core.h>

namespace Upp {

int RunGuiApplication(int argc, char** argv, void (*app_main)());

// The arguments the program was started with, without the program's name.
const Vector<WString>& CommandLine();

int GetExitCode();
void SetExitCode(int code);

}  // namespace Upp

#define GUI_APP_MAIN                                                                  \
    void AppMain();                                                                   \
    int main(int argc, char** argv) { return ::Upp::RunGuiApplication(argc, argv, AppMain); } \
    void AppMain()
