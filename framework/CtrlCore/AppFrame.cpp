#include "AppFrame.h"

#include <Core/TranslationFiles.h>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace Upp {

namespace {

int exit_code = 0;
bool main_running = false;
Vector<WString> command_line;

// A descriptor 0, 1 or 2 the program was started without would go to the
// first file it opens: the X connection would take 2, and the GUI layer's
// first warning would be written into it.
void OpenClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor, so `fd` itself: those below are open.
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

// Our messages are one line each, whatever a folder's name or DISPLAY holds.
std::string OneLine(std::string text)
{
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f)
            ch = '?';
    return text;
}

// One line that says which display could not be opened.
std::string DescribeNoDisplay(const char* program_path)
{
    std::string program = program_path ? std::filesystem::path(program_path).filename().string() : "";
    std::string line = (program.empty() ? "tavilon" : program) + ": cannot open ";
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    // "xcb", possibly with options after a colon, is the X11 platform; an
    // unset platform is the X11 one here as well.
    const std::string_view name = platform ? platform : "";
    const bool x11 = name.empty() || name.substr(0, name.find(':')) == std::string_view("xcb");
    if (!x11)
        line += "a display";
    else if (!display || !*display)
        line += "a display: DISPLAY is not set";
    else
        line += "display \"" + std::string(display) + "\"";
    return OneLine(std::move(line)) + "\n";
}

struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// What the GUI layer says while it starts is held back: when it cannot start
// (no display), its warnings and its abort give way to one line of ours.
struct GuiStartMessages {
    std::mutex mutex;
    std::vector<HeldMessage> held;
    std::string failure_line;
    QtMessageHandler previous = nullptr;
};

GuiStartMessages& GetGuiStartMessages()
{
    static GuiStartMessages messages;
    return messages;
}

void HoldGuiStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    GuiStartMessages& messages = GetGuiStartMessages();
    if (type == QtFatalMsg) {
        std::fputs(messages.failure_line.c_str(), stderr);
        std::fflush(stderr);
        // Not abort: a missing display is no crash and leaves no core dump.
        std::_Exit(1);
    }
    const std::lock_guard lock(messages.mutex);
    messages.held.push_back({type, context.file, context.line, context.function, context.category, text});
}

std::unique_ptr<QApplication> StartGuiLayer(int& gui_argc, char** gui_argv)
{
    GuiStartMessages& messages = GetGuiStartMessages();
    messages.failure_line = DescribeNoDisplay(gui_argv[0]);
    messages.previous = qInstallMessageHandler(HoldGuiStartMessage);
    auto application = std::make_unique<QApplication>(gui_argc, gui_argv);
    qInstallMessageHandler(messages.previous);
    const std::lock_guard lock(messages.mutex);
    for (const HeldMessage& message : messages.held)
        messages.previous(message.type,
                          QMessageLogContext(message.file, message.line, message.function, message.category),
                          message.text);
    messages.held.clear();
    return application;
}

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
            std::fprintf(stderr, "--export-tr: %s\n", OneLine(std::move(error)).c_str());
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
    OpenClosedStandardDescriptors();
    // The GUI layer sees the program's name alone, so no argument of the user
    // turns into an option of the GUI layer (-style, -reverse, ...).
    int gui_argc = 1;
    char* gui_argv[] = {argc > 0 ? argv[0] : const_cast<char*>("tavilon"), nullptr};
    std::unique_ptr<QApplication> application = StartGuiLayer(gui_argc, gui_argv);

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
