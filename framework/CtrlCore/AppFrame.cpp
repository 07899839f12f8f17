#include "AppFrame.h"

#include <Core/TranslationFiles.h>

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace Upp {

namespace {

int exit_code = 0;
bool main_running = false;
Vector<WString> command_line;

std::filesystem::path GetExeFolder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path())
        return exe.parent_path();
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

// Gives the exit code when the process is to end before AppMain.
std::optional<int> RunCommonStartUp()
{
    const std::filesystem::path folder = GetExeFolder();
    LoadTranslationFiles(folder);
    if (const std::optional<std::string> language = FindExportLanguage(CommandLine())) {
        std::string error;
        if (!ExportTranslationFile(folder, *language, error)) {
            std::fprintf(stderr, "--export-tr: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    main_running = true;
    return std::nullopt;
}

// Hidden, not closed: a close could run a window's accept step and wait on a
// message box during shutdown.
void CloseTopWindows()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            widget->hide();
}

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

bool IsMainRunning()
{
    return main_running;
}

int RunGuiApplication(int argc, char** argv, void (*app_main)())
{
    // The GUI layer sees the program's name alone, so no argument of the user
    // turns into an option of the GUI layer (-style, -reverse, ...).
    int gui_argc = 1;
    char* gui_argv[] = {argc > 0 ? argv[0] : const_cast<char*>("tavilon"), nullptr};
    auto application = std::make_unique<QApplication>(gui_argc, gui_argv);

    for (int i = 1; i < argc; ++i)
        command_line.Add(FromUtf8(argv[i], static_cast<int>(std::strlen(argv[i]))));

    if (const std::optional<int> early_exit = RunCommonStartUp()) {
        application.reset();
        return *early_exit;
    }

    app_main();

    CloseTopWindows();
    // The user log would be told "---------- About to delete this log..." and
    // deleted here; this frame keeps no log.
    application.reset();
    main_running = false;
    return GetExitCode();
}

}  // namespace Upp
