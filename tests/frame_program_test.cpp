// The built program's start-up: "--export-tr" writes its file beside the
// program and ends before any window opens (under the offscreen platform a
// window would keep the process running until killed); bad translation files
// beside the program never keep it from starting.
#include <Core/TranslationFiles.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

#include "frame_folder.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The child exits with this code when it cannot drop root's override, and the tests report a skip
// instead of failing. It differs from 0 and 1, the program's results, and from 127, a failed exec.
constexpr int kCannotDropPrivileges = 125;

enum class Limit { none, unprivileged, file_size };

// Holds what Wait saw. ended stays false if the deadline passed first, exit_code stays -1 when a
// signal ended the process, and error_output gathers everything the child wrote to standard error.
struct Outcome {
    bool ended = false;
    int exit_code = -1;  // when it ended by itself
    int signal = 0;
    std::string error_output;
};

class Process {
public:
    Process(const std::filesystem::path& program, const std::vector<std::string>& arguments, Limit limit)
    {
        int pipe_ends[2];
        // O_CLOEXEC keeps both pipe ends out of the executed program. dup2 gives the copy on
        // descriptor 2 no close-on-exec flag, so standard error alone survives exec.
        if (::pipe2(pipe_ends, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipe_ends[1], STDERR_FILENO);
            // Standard input and output go to /dev/null, so the program never reads from the
            // terminal and only standard error is captured.
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);  // system error texts in English, as the tests expect
            // The limits are set in the child after fork, so they bind only the program, never the
            // test process.
            ApplyLimit(limit);
            std::vector<std::string> argv_text = {program.string()};
            argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
            std::vector<char*> argv;
            for (std::string& text : argv_text)
                argv.push_back(text.data());
            // execv needs a null-terminated array of mutable pointers; argv_text owns the strings
            // until exec replaces the process, and exit code 127 ends a child whose exec failed.
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(pipe_ends[1]);
        // Closing the write end in the parent leaves the child as the only writer. Non-blocking
        // reads let draining stop as soon as the pipe is empty.
        error_fd_ = pipe_ends[0];
        ::fcntl(error_fd_, F_SETFL, O_NONBLOCK);
    }
    ~Process()
    {
        // A process still running is killed and reaped, so no child outlives its Process.
        if (!outcome_.ended) {
            ::kill(pid_, SIGKILL);
            Wait(std::chrono::seconds(10));
        }
        ::close(error_fd_);
    }

    // Waits up to `timeout` for the process to end by itself.
    const Outcome& Wait(Clock::duration timeout)
    {
        const auto deadline = Clock::now() + timeout;
        while (!outcome_.ended) {
            // poll waits at most 10 ms and wakes early on output, so the pipe is drained often
            // enough that a talkative child never blocks on a full pipe.
            pollfd poll_fd = {error_fd_, POLLIN, 0};
            ::poll(&poll_fd, 1, 10);
            DrainErrorOutput();
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                outcome_.ended = true;
                outcome_.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                outcome_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
                // Reads once more after the child ends, to catch output written just before exit.
                DrainErrorOutput();
            } else if (Clock::now() >= deadline) {
                // On timeout the loop returns with ended still false; the destructor later kills
                // the process.
                break;
            }
        }
        return outcome_;
    }

private:
    // Runs in the child before exec. Only a root child needs the two capabilities dropped from its
    // bounding set, and a child that cannot drop them exits with kCannotDropPrivileges.
    static void ApplyLimit(Limit limit)
    {
        if (limit == Limit::file_size) {
            ::signal(SIGXFSZ, SIG_IGN);  // kept across exec: writes fail with EFBIG
            // A 16-byte size limit makes any longer write fail, so a write cut short can be tested
            // while the ignored signal keeps the program alive to report it.
            const rlimit size = {16, 16};
            ::setrlimit(RLIMIT_FSIZE, &size);
        }
        // Root passes over permissions; without these capabilities it cannot.
        if (limit == Limit::unprivileged && ::geteuid() == 0 &&
            (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
             ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0))
            ::_exit(kCannotDropPrivileges);
    }

    void DrainErrorOutput()
    {
        char buffer[4096];
        ssize_t got;
        // Reads until the pipe is empty or closed; on the non-blocking descriptor an empty pipe
        // returns -1 at once instead of waiting.
        while ((got = ::read(error_fd_, buffer, sizeof buffer)) > 0)
            outcome_.error_output.append(buffer, static_cast<size_t>(got));
    }

    pid_t pid_ = -1;
    int error_fd_ = -1;
    Outcome outcome_;
};

// Start-up ends well within this even under the sanitizers; a window would
// keep the process running past it.
constexpr auto kPromptly = 30s;

// The program copied to <temporary>/bin, so what it writes lands beside the
// copy and anything written outside bin shows in <temporary>.
class ProgramFolderTest : public testing::Test {
protected:
    // Each test gets its own folder with the program copied into bin.
    ProgramFolderTest()
    {
        root_.MakeFolder("bin");
        std::filesystem::copy_file(TAVILON_PROGRAM, Program());
    }

    std::filesystem::path Bin() const { return root_.Path() / "bin"; }
    std::filesystem::path Program() const { return Bin() / "tavilon"; }
    std::set<std::string> BinNames() const { return root_.Names("bin"); }

    // The Process is destroyed on return, which kills the program if it has not ended within
    // kPromptly; the outcome is returned as a copy.
    Outcome Run(const std::vector<std::string>& arguments, Limit limit = Limit::none) const
    {
        Process process(Program(), arguments, limit);
        return process.Wait(kPromptly);
    }

    // Collects the ids of a translation file's entries in file order.
    static std::vector<std::string> Ids(const std::string& content)
    {
        std::vector<std::string> ids;
        for (const Upp::TranslationEntry& entry : Upp::ParseTranslationFile(content))
            ids.push_back(entry.id);
        return ids;
    }

    TemporaryFolder root_;
};

void ExpectEndedWithCode(const Outcome& outcome, int code)
{
    // An ASSERT here returns from this helper only, and the calling test goes on with its
    // remaining checks.
    ASSERT_TRUE(outcome.ended) << "still running: a window opened?";
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.exit_code, code) << outcome.error_output;
}

// The GUI layer may warn before it (XDG_RUNTIME_DIR); ours is the last line,
// and the only one.
void ExpectExportErrorLine(const Outcome& outcome, const std::string& text)
{
    const std::string line = "--export-tr: " + text + "\n";
    // The expected line must be the whole output or follow a newline at its end. The first and
    // last "--export-tr" being at the same position means that text appears exactly once.
    EXPECT_TRUE(outcome.error_output.ends_with("\n" + line) || outcome.error_output == line) << outcome.error_output;
    EXPECT_EQ(outcome.error_output.find("--export-tr"), outcome.error_output.rfind("--export-tr"));
}

void ExpectTheWindowsTexts(const std::vector<std::string>& ids)
{
    // Each of these ids must be among those exported; "\vlength" keeps its context prefix.
    for (const char* text :
         {"\vlength", "Calculate", "Copy", "Clear", "Input List", "Number must be between %d and %d."})
        EXPECT_NE(std::find(ids.begin(), ids.end(), text), ids.end()) << testing::PrintToString(text);
}

TEST_F(ProgramFolderTest, ExportAloneWritesAllTrAndEndsBeforeAnyWindow)
{
    ExpectEndedWithCode(Run({"--export-tr"}), 0);
    // Only the export file appears beside the program, and a fresh export leaves every translation
    // empty.
    EXPECT_EQ(BinNames(), (std::set<std::string>{"tavilon", "all.tr"}));
    const std::string content = root_.Read("bin/all.tr");
    EXPECT_NE(content.find("msgid \"\\vlength\"\nmsgstr \"\"\n"), std::string::npos) << content;
    ExpectTheWindowsTexts(Ids(content));
    for (const Upp::TranslationEntry& entry : Upp::ParseTranslationFile(content))
        EXPECT_EQ(entry.text, "") << entry.id;
}

TEST_F(ProgramFolderTest, ExportNamesTheFileAfterASafeLanguageCodeOnly)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* file;
    };
    // Codes shaped like de_DE, en-GB or deDE name the file. A path, dots, two letters or a word
    // fall back to all.tr, and a code counts only right after "--export-tr", so "de_DE" before it
    // is ignored.
    const Case cases[] = {
        {{"--export-tr", "de_DE"}, "de_DE.tr"}, {{"words.txt", "--export-tr", "en-GB", "more"}, "en-GB.tr"},
        {{"--export-tr", "deDE"}, "deDE.tr"},   {{"--export-tr", "../ab"}, "all.tr"},
        {{"--export-tr", "a/b/c"}, "all.tr"},   {{"--export-tr", "/tmp/"}, "all.tr"},
        {{"--export-tr", "...."}, "all.tr"},    {{"--export-tr", "de"}, "all.tr"},
        {{"--export-tr", "german"}, "all.tr"},  {{"de_DE", "--export-tr"}, "all.tr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ExpectEndedWithCode(Run(c.arguments), 0);
        // Nothing may appear outside bin, whatever the argument.
        EXPECT_EQ(root_.Names(), std::set<std::string>{"bin"});
        EXPECT_EQ(BinNames(), (std::set<std::string>{"tavilon", c.file}));
        ExpectTheWindowsTexts(Ids(root_.Read(std::string("bin/") + c.file)));
        // Removing the file lets the next case start with only the program in bin.
        std::filesystem::remove(Bin() / c.file);
    }
}

TEST_F(ProgramFolderTest, ExportKeepsTheTranslationsOfTheFileItReplaces)
{
    // The old file holds two ids the program uses and one, "gone", that it does not.
    root_.Write("bin/de_DE.tr", Upp::FormatTranslationFile(
                                    {{"Calculate", "Berechnen"}, {"\vlength", "L\xC3\xA4nge"}, {"gone", "weg"}}));
    ExpectEndedWithCode(Run({"--export-tr", "de_DE"}), 0);
    const std::string content = root_.Read("bin/de_DE.tr");
    ExpectTheWindowsTexts(Ids(content));
    for (const Upp::TranslationEntry& entry : Upp::ParseTranslationFile(content)) {
        // Translations of kept ids carry over, ids no longer used are dropped, and new ids get
        // empty text.
        const std::string expected = entry.id == "Calculate"  ? "Berechnen"
                                     : entry.id == "\vlength" ? "L\xC3\xA4nge"
                                                              : "";
        EXPECT_EQ(entry.text, expected) << testing::PrintToString(entry.id);
        EXPECT_NE(entry.id, "gone");
    }
}

TEST_F(ProgramFolderTest, ExportThatCannotWriteSaysSoAndFails)
{
    struct Case {
        const char* what;
        Limit limit;
        std::function<void()> prepare;
    };
    // Each prepare makes all.tr unwritable in its own way: no write permission on bin, a folder in
    // its place, or a 16-byte file-size limit that cuts the write short.
    const Case cases[] = {
        {"folder without write permission", Limit::unprivileged,
         [&] { std::filesystem::permissions(Bin(), std::filesystem::perms(0555)); }},
        {"all.tr is a folder", Limit::none,
         [&] {
             root_.MakeFolder("bin/all.tr");
             root_.Write("bin/all.tr/kept", "kept");
         }},
        {"the write is cut short", Limit::file_size,
         [&] { root_.Write("bin/all.tr", "msgid \"old\"\nmsgstr \"\"\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // The listing and any old content are taken after prepare, so a failed export must leave
        // exactly what prepare made.
        const std::set<std::string> before = BinNames();
        const bool had_file = std::filesystem::is_regular_file(Bin() / "all.tr");
        const std::string old_content = had_file ? root_.Read("bin/all.tr") : "";
        const Outcome outcome = Run({"--export-tr"}, c.limit);
        // Exit code 125 means the child was root and could not drop its override, so the case is
        // reported and skipped.
        if (outcome.ended && outcome.exit_code == kCannotDropPrivileges) {
            std::cout << "skipped (" << c.what << "): cannot drop root's permission override here\n";
        } else {
            ASSERT_TRUE(outcome.ended);
            EXPECT_EQ(outcome.exit_code, 1);
            EXPECT_NE(outcome.error_output.find("all.tr"), std::string::npos) << outcome.error_output;
            EXPECT_EQ(BinNames(), before);
            if (had_file) {
                EXPECT_EQ(root_.Read("bin/all.tr"), old_content);
            }
        }
        // Restoring bin's permissions first lets all.tr, whether a file or a folder, be removed
        // before the next case.
        std::filesystem::permissions(Bin(), std::filesystem::perms(0755));
        std::filesystem::remove_all(Bin() / "all.tr");
    }
}

TEST_F(ProgramFolderTest, ExportLeavesAFileItCannotReadWholeOrParseAsItWasAndSaysWhy)
{
    const std::string translation = Upp::FormatTranslationFile({{"Calculate", "Berechnen"}});
    // Error messages name the resolved path, so the expected texts are built from the canonical
    // folder.
    const std::string file = (std::filesystem::canonical(Bin()) / "de_DE.tr").string();
    struct Case {
        const char* what;
        std::string content;
        std::string reason;
        Limit limit = Limit::none;
        std::filesystem::perms perms = std::filesystem::perms(0644);
    };
    // Three ways to make the existing file unusable: padding of exactly the read limit after a
    // translation, so the whole is over it; an entry with a NUL escape; and a file without read
    // permission for a child that cannot override it.
    const Case cases[] = {
        {"a translation padded with comments past the read limit",
         translation + std::string(Upp::kMaxTranslationFileSize, '#'),
         "cannot read " + file + ": larger than 4194304 bytes"},
        {"an entry with a NUL escape", translation + "\nmsgid \"Copy\"\nmsgstr \"Kopieren\\x00\"\n",
         "cannot parse " + file + " at line 8"},
        {"no read permission", translation, "cannot read " + file + ": Permission denied", Limit::unprivileged,
         std::filesystem::perms::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root_.Write("bin/de_DE.tr", c.content);
        // The mode is set for each case; the third case removes all permissions.
        std::filesystem::permissions(Bin() / "de_DE.tr", c.perms);
        const Outcome outcome = Run({"--export-tr", "de_DE"}, c.limit);
        if (outcome.ended && outcome.exit_code == kCannotDropPrivileges) {
            std::cout << "skipped (" << c.what << "): cannot drop root's permission override here\n";
        } else {
            ExpectEndedWithCode(outcome, 1);
            ExpectExportErrorLine(outcome, c.reason + "; the file is left as it was");
            EXPECT_EQ(BinNames(), (std::set<std::string>{"tavilon", "de_DE.tr"}));
            // Permission comes back before reading so the test process can compare the content;
            // the == check keeps a failure from printing megabytes.
            std::filesystem::permissions(Bin() / "de_DE.tr", std::filesystem::perms(0644));
            EXPECT_TRUE(root_.Read("bin/de_DE.tr") == c.content) << "the file changed";
        }
        // Removing the file lets each case start with only the program in bin.
        std::filesystem::remove(Bin() / "de_DE.tr");
    }
}

TEST_F(ProgramFolderTest, AControlByteInTheFolderNameKeepsTheErrorOnOneLine)
{
    // The folder name holds a newline; the expected message shows it as '?', which keeps the error
    // on one line.
    root_.MakeFolder("two\nlines");
    std::filesystem::copy_file(Program(), root_.Path() / "two\nlines/tavilon");
    root_.Write("two\nlines/all.tr", "garbage\n");
    // The program runs from the oddly named folder, so the all.tr it reads is the one in that
    // folder.
    Process process(root_.Path() / "two\nlines/tavilon", {"--export-tr"}, Limit::none);
    const Outcome& outcome = process.Wait(kPromptly);
    ExpectEndedWithCode(outcome, 1);
    ExpectExportErrorLine(outcome, "cannot parse " + std::filesystem::canonical(root_.Path()).string() +
                                       "/two?lines/all.tr at line 1; the file is left as it was");
    EXPECT_EQ(root_.Read("two\nlines/all.tr"), "garbage\n");
}

// Each of these beside the program, named "*.tr".
const std::vector<std::pair<const char*, std::function<void(const TemporaryFolder&)>>> kBadTranslationFiles = {
    {"empty", [](const TemporaryFolder& f) { f.Write("bin/empty.tr", ""); }},
    {"malformed", [](const TemporaryFolder& f) { f.Write("bin/bad.tr", "msgid \"open\nmsgstr \\x\n\"\"\"\n"); }},
    {"binary",
     [](const TemporaryFolder& f) {
         // Twelve bytes with embedded NULs, so the length is given explicitly.
         f.Write("bin/binary.tr", std::string("\x7f"
                                              "ELF\0\1\2\xff\xfe\n\0",
                                              12));
     }},
    {"unreadable",
     [](const TemporaryFolder& f) {
         // The file is written first and then loses all permissions, so only a reader that passes
         // over permissions could open it.
         f.Write("bin/locked.tr", "msgid \"Copy\"\nmsgstr \"x\"\n");
         std::filesystem::permissions(f.Path() / "bin/locked.tr", std::filesystem::perms::none);
     }},
    {"a folder", [](const TemporaryFolder& f) { f.MakeFolder("bin/folder.tr"); }},
    {"a FIFO", [](const TemporaryFolder& f) { f.MakeFifo("bin/fifo.tr"); }},
    {"a dangling link", [](const TemporaryFolder& f) { f.Symlink("bin/dangling.tr", "nowhere"); }},
    {"huge", [](const TemporaryFolder& f) { f.WriteSparse("bin/huge.tr", 256u << 20, "msgid \"Copy\"\n"); }},
};

TEST_F(ProgramFolderTest, BadTranslationFilesLetTheStartUpComplete)
{
    // Each kind gets a fresh folder, so one bad file cannot hide another's effect, and the export
    // must still end with code 0.
    for (const auto& [what, make] : kBadTranslationFiles) {
        SCOPED_TRACE(what);
        TemporaryFolder folder;
        folder.MakeFolder("bin");
        std::filesystem::copy_file(Program(), folder.Path() / "bin/tavilon");
        make(folder);
        Process process(folder.Path() / "bin/tavilon", {"--export-tr"}, Limit::none);
        ExpectEndedWithCode(process.Wait(kPromptly), 0);
        ExpectTheWindowsTexts(Ids(folder.Read("bin/all.tr")));
    }
}

TEST_F(ProgramFolderTest, WithBadTranslationFilesAndOtherArgumentsTheWindowStillRuns)
{
    // All the bad files sit beside the program together, and it runs without "--export-tr", so it
    // must open its window.
    for (const auto& entry : kBadTranslationFiles)
        entry.second(root_);
    Process process(Program(), {"words.txt", "-style", "fusion", "--lang=de", "-platform", "xcb"}, Limit::none);
    // Still running after three seconds counts as started; the Process destructor then kills it.
    const Outcome& outcome = process.Wait(3s);
    EXPECT_FALSE(outcome.ended) << "ended with " << outcome.exit_code << ", signal " << outcome.signal << "\n"
                                << outcome.error_output;
}

}  // namespace
