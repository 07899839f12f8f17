// The application frame: start the GUI layer, keep the command line, run the
// common start-up, call AppMain, close what is still open, shut down, and
// return the framework's exit code.
//
// The common start-up loads every "*.tr" file of the executable's folder and,
// when an argument is "--export-tr", writes the program's texts to "all.tr" (or
// "<code>.tr" for a language code after the option) in that folder and ends the
// process before AppMain runs: with 0, or with 1 and one line on standard
// error when the file cannot be written, or when the file already there
// cannot be read whole or parsed completely (it is then left as it was).
//
// Before anything else, a closed descriptor 0, 1 or 2 is opened on /dev/null.
// When the GUI layer cannot start (no display), the process ends with one line
// on standard error and exit code 1.
#pragma once

#include <Core/Core.h>

namespace Upp {

int RunGuiApplication(int argc, char** argv, void (*app_main)());

// The arguments the program was started with, without the program's name.
const Vector<WString>& CommandLine();

int GetExitCode();
void SetExitCode(int code);

// True from the end of the common start-up until the GUI layer has shut down.
bool IsMainRunning();

}  // namespace Upp

#define GUI_APP_MAIN                                          \
    void AppMain();                                           \
    int main(int argc, char** argv)                           \
    {                                                         \
        return ::Upp::RunGuiApplication(argc, argv, AppMain); \
    }                                                         \
    void AppMain()
