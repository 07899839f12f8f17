// Translation files: what the export writes, the loader reads back; what the
// loader cannot read it passes over, without blocking and without touching
// the rest of the file, and the export leaves such a file as it is.
#include <Core/Core.h>
#include <Core/TranslationFiles.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <random>

#include "frame_folder.h"

namespace Upp {
// Found by the test's printer through the argument's namespace.
static void PrintTo(const TranslationEntry& entry, std::ostream* os)
{
    *os << testing::PrintToString(entry.id) << " -> " << testing::PrintToString(entry.text);
}
}  // namespace Upp

using namespace Upp;

namespace {

// Each entry pushes the escaping somewhere different: a leading vertical tab, an empty msgstr,
// printf markers, tab, newline, quote and backslash, low and DEL control bytes, valid and invalid
// UTF-8, and text that looks like a comment or a keyword. The round trip must keep every byte.
const std::vector<TranslationEntry> kAwkwardEntries = {
    {"\vlength", ""},
    {"Number must be between %d and %d.", "Zahl zwischen %d und %d."},
    {"tab\there, line\nbreak", "quote \" and backslash \\"},
    {"ctx\vtext with \v\v doubled tab", "\x01\x1f\x7f\r"},
    {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "\xFF\xFE invalid UTF-8"},
    {"#not a comment", "  msgid \"inside\"  "},
};

TEST(TranslationFileTest, ParseReadsBackWhatFormatWrites)
{
    // Formatting and then parsing must give back the same entries in the same order.
    const std::string content = FormatTranslationFile(kAwkwardEntries);
    const ParsedTranslationFile parsed = ParseTranslationFileChecked(content);
    EXPECT_EQ(parsed.entries, kAwkwardEntries);
    // A first_broken_line of 0 means no line was broken; real lines are counted from 1.
    EXPECT_EQ(parsed.first_broken_line, 0u);
    // Readable: escapes for the control bytes, UTF-8 as it is.
    EXPECT_NE(content.find("msgid \"\\vlength\"\nmsgstr \"\"\n"), std::string::npos) << content;
    // Control bytes that have no letter escape are written as a backslash, x and two lowercase hex
    // digits, while \r keeps its letter escape.
    EXPECT_NE(content.find("\"\\x01\\x1f\\x7f\\r\""), std::string::npos) << content;
    // Multi-byte UTF-8 is written raw rather than escaped, so a translator can read it.
    EXPECT_NE(content.find("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"), std::string::npos) << content;
    // An empty list must format to a file that parses back to no entries.
    EXPECT_EQ(ParseTranslationFile(FormatTranslationFile({})), std::vector<TranslationEntry>{});
}

// Each broken text sits between two good entries. The parser must drop only the broken part, keep
// both neighbours and report the line of the first fault.
TEST(TranslationFileTest, BrokenEntriesAreDroppedTheirNeighboursKeptAndTheFirstOneFound)
{
    struct Case {
        const char* what;
        std::string broken;
        size_t line;  // of the first broken line; the broken text starts at line 3
    };
    const Case cases[] = {
        {"msgid without msgstr", "msgid \"lost\"\n", 3},
        {"msgstr without msgid", "msgstr \"orphan\"\n", 3},
        {"unterminated string", "msgid \"open\nmsgstr \"\"\n", 3},
        {"unknown escape", "msgid \"a\\qb\"\nmsgstr \"\"\n", 3},
        {"broken msgstr", "msgid \"a\"\nmsgstr \"b\\q\"\n", 4},
        {"msgid followed by a bare word", "msgid \"a\"\n\n  # note\ngarbage\nmsgstr \"\"\n", 6},
        {"one hex digit", "msgid \"a\\x4\"\nmsgstr \"\"\n", 3},
        {"hex escape at the end", "msgid \"a\\x\"\nmsgstr \"\"\n", 3},
        {"NUL escape in the msgstr", "msgid \"a\"\nmsgstr \"b\\x00c\"\n", 4},
        {"raw NUL byte", std::string("msgid \"a\0b\"\nmsgstr \"\"\n", 22), 3},
        {"unescaped quote", "msgid \"a\"b\"\nmsgstr \"\"\n", 3},
        {"text after the string", "msgid \"a\" x\nmsgstr \"\"\n", 3},
        {"backslash before the closing quote", "msgid \"a\\\"\nmsgstr \"\"\n", 3},
        {"keyword glued to the string", "msgid\"a\"\nmsgstr \"\"\n", 3},
        {"empty msgid", "msgid \"\"\nmsgstr \"nothing\"\n", 3},
        {"bare word", "garbage\n", 3},
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x00\x00\xff\xfe\n\x00msg",
                     15),
         3},
    };
    const std::string before = "msgid \"before\"\nmsgstr \"vorher\"\n";
    const std::string after = "msgid \"after\"\nmsgstr \"nachher\"\n";
    const std::vector<TranslationEntry> kept = {{"before", "vorher"}, {"after", "nachher"}};
    for (const Case& c : cases) {
        // The added "\n" ends the broken text even where it has no line end of its own, so "after"
        // always starts on a fresh line and must still be read.
        const ParsedTranslationFile parsed = ParseTranslationFileChecked(before + c.broken + "\n" + after);
        EXPECT_EQ(parsed.entries, kept) << c.what;
        EXPECT_EQ(parsed.first_broken_line, c.line) << c.what;
    }
    // A msgid on the last line, without a line end.
    EXPECT_EQ(ParseTranslationFileChecked(before + "msgid \"last\"").first_broken_line, 3u);
}

TEST(TranslationFileTest, LinesMayEndInCrLfAndCarryBlanksAndComments)
{
    // Covers CRLF line ends, a line holding only "\r", spaces and tabs around both the keyword and
    // the string, and indented comments. The \t escape in the msgid must decode to a real tab.
    const std::string content = "# comment\r\n\r\n  msgid \t\"a\\tb\"  \r\n\tmsgstr \"c\"\r\n   # another\n";
    const ParsedTranslationFile parsed = ParseTranslationFileChecked(content);
    EXPECT_EQ(parsed.entries, (std::vector<TranslationEntry>{{"a\tb", "c"}}));
    EXPECT_EQ(parsed.first_broken_line, 0u);
}

TEST(TranslationFileTest, RandomBytesNeverBreakTheParser)
{
    // The fixed seed makes every run parse the same bytes, so a failure repeats.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        // Lengths run from 0 to 2040 in steps of 8. The test only asks that parsing returns; any
        // entry it yields must have a non-empty id, which matches the "empty msgid" case being
        // dropped.
        std::string content(static_cast<size_t>(byte(random)) * 8, '\0');
        for (char& ch : content)
            ch = static_cast<char>(byte(random));
        for (const TranslationEntry& entry : ParseTranslationFile(content))
            EXPECT_FALSE(entry.id.empty());
    }
}

TEST(LanguageCodeTest, OnlyShortCodesOfSafeCharactersCount)
{
    struct Case {
        const char32_t* text;
        bool code;
    };
    // Going by these cases, four or five ASCII letters, digits, '_' or '-' pass. Three or six
    // characters, dots, slashes, blanks, a newline, a non-ASCII letter or the empty text fail, so
    // a code can never make a path outside the folder.
    const Case cases[] = {
        {U"de_DE", true},       {U"en-GB", true},   {U"deDE", true},   {U"x1_2", true},  {U"abc", false},
        {U"abcdef", false},     {U"../ab", false},  {U"a/b/c", false}, {U"....", false}, {U"de DE", false},
        {U"d\u00e9_DE", false}, {U"de\nDE", false}, {U"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLanguageCode(WString(c.text)), c.code) << ToUtf8(WString(c.text)).ToStd();
}

TEST(LanguageCodeTest, ExportLanguageIsTheCodeAfterTheOptionOrAll)
{
    struct Case {
        std::vector<const char32_t*> arguments;
        std::optional<std::string> language;
    };
    // Without "--export-tr" there is no result; "--export" alone does not match. Only the argument
    // right after the option is taken, and only if it is a language code. Otherwise, including
    // when the option comes last, the result is "all". An argument before the option is ignored.
    const Case cases[] = {
        {{}, std::nullopt},
        {{U"words.txt", U"--export"}, std::nullopt},
        {{U"--export-tr"}, "all"},
        {{U"--export-tr", U"de_DE"}, "de_DE"},
        {{U"de_DE", U"--export-tr"}, "all"},
        {{U"x", U"--export-tr", U"en-GB", U"y"}, "en-GB"},
        {{U"--export-tr", U"../ab"}, "all"},
        {{U"--export-tr", U"a/b/c"}, "all"},
        {{U"--export-tr", U"german"}, "all"},
    };
    for (const Case& c : cases) {
        Vector<WString> arguments;
        for (const char32_t* argument : c.arguments)
            arguments.Add(WString(argument));
        EXPECT_EQ(FindExportLanguage(arguments), c.language) << c.arguments.size();
    }
}

class TranslationFolderTest : public testing::Test {
protected:
    // Loaded translations are cleared before and after each test, so files loaded by one test
    // cannot answer lookups in another.
    void SetUp() override { ClearTranslations(); }
    void TearDown() override { ClearTranslations(); }

    TemporaryFolder folder_;
};

// Only regular .tr files within the size limit are loaded. The empty and binary files count as
// loaded although they yield no entries, which gives the count of 4. The FIFO would block a plain
// open with no writer, so passing it over also shows the loader never waits on one.
TEST_F(TranslationFolderTest, LoadsEveryTrFileAndPassesOverWhatIsNoRegularFile)
{
    folder_.Write("de_DE.tr", FormatTranslationFile({{"Calculate", "Berechnen"}, {"\vlength", "L\xC3\xA4nge"}}));
    folder_.Write("fr.tr", "msgid \"Copy\"\nmsgstr \"Copier\"\n");
    folder_.Write("notes.txt", "msgid \"Copy\"\nmsgstr \"wrong\"\n");
    folder_.Write("empty.tr", "");
    folder_.Write("binary.tr", std::string("\0\1\2\3\xff\n", 6));
    folder_.MakeFolder("folder.tr");
    folder_.MakeFifo("fifo.tr");
    folder_.Symlink("dangling.tr", "nowhere");
    folder_.Symlink("loop.tr", "loop.tr");
    // The file is one byte over the limit, so it is refused as a whole even though it holds a
    // valid entry.
    folder_.WriteSparse("huge.tr", kMaxTranslationFileSize + 1, "msgid \"Copy\"\nmsgstr \"huge\"\n");

    EXPECT_EQ(LoadTranslationFiles(folder_.Path()), 4);  // de_DE, fr, empty, binary
    EXPECT_EQ(FindTranslation("de_DE", "Calculate"), "Berechnen");
    EXPECT_EQ(FindTranslation("de_DE", "\vlength"), "L\xC3\xA4nge");
    EXPECT_EQ(FindTranslation("fr", "Copy"), "Copier");
    // "notes" is not .tr and "huge" was refused, so neither gives a language. "Copy" exists only
    // in fr, which shows that translations are kept per language.
    EXPECT_EQ(FindTranslation("notes", "Copy"), "");
    EXPECT_EQ(FindTranslation("huge", "Copy"), "");
    EXPECT_EQ(FindTranslation("de_DE", "Copy"), "");
}

TEST_F(TranslationFolderTest, ReadsAFileUpToTheLimitAndNoFurther)
{
    const std::string entry = "msgid \"Copy\"\nmsgstr \"at the limit\"\n";
    // A file of exactly kMaxTranslationFileSize bytes is read in full; the next block shows that
    // one byte more is refused.
    folder_.WriteSparse("limit.tr", kMaxTranslationFileSize, entry);
    const TranslationFileText text = ReadTranslationFile(folder_.Path() / "limit.tr");
    ASSERT_EQ(text.state, TranslationFileState::read);
    EXPECT_EQ(text.content.size(), kMaxTranslationFileSize);
    EXPECT_EQ(ParseTranslationFile(text.content), (std::vector<TranslationEntry>{{"Copy", "at the limit"}}));

    folder_.WriteSparse("over.tr", kMaxTranslationFileSize + 1, entry);
    folder_.MakeFolder("folder.tr");
    folder_.MakeFifo("fifo.tr");
    folder_.Symlink("dangling.tr", "nowhere");
    folder_.Symlink("loop.tr", "loop.tr");
    // A dangling link reads as missing, just like an absent file. A link to itself cannot be
    // resolved and reads as unreadable rather than missing. Every failure leaves content empty.
    const std::pair<const char*, TranslationFileState> cases[] = {
        {"over.tr", TranslationFileState::too_large},   {"missing.tr", TranslationFileState::missing},
        {"dangling.tr", TranslationFileState::missing}, {"folder.tr", TranslationFileState::not_regular},
        {"fifo.tr", TranslationFileState::not_regular}, {"loop.tr", TranslationFileState::unreadable},
    };
    for (const auto& [name, state] : cases) {
        const TranslationFileText failed = ReadTranslationFile(folder_.Path() / name);
        EXPECT_EQ(failed.state, state) << name;
        EXPECT_EQ(failed.content, "") << name;
    }
}

TEST_F(TranslationFolderTest, AMissingFolderLoadsNothing)
{
    // A missing folder loads nothing instead of failing.
    EXPECT_EQ(LoadTranslationFiles(folder_.Path() / "missing"), 0);
}

TEST_F(TranslationFolderTest, ExportWritesEveryTranslatableTextWithTheTranslationOfTheFileItReplaces)
{
    // t_ registers the text. The part before \v is a context, so the call returns only what
    // follows it.
    const char* registered = t_("Translation test\vexported text");
    EXPECT_STREQ(registered, "exported text");
    // Read by the export itself; nothing loaded at start-up is needed.
    folder_.Write("de_DE.tr", FormatTranslationFile({{"Translation test\vexported text", "first"},
                                                     {"not in the program", "dropped"},
                                                     {"Translation test\vexported text", "exportierter Text"}}));

    std::string error;
    ASSERT_TRUE(ExportTranslationFile(folder_.Path(), "de_DE", error)) << error;
    ASSERT_TRUE(ExportTranslationFile(folder_.Path(), "all", error)) << error;
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"all.tr", "de_DE.tr"}));

    std::vector<TranslationEntry> expected;
    // all.tr lists every registered text in GetTranslatables order, each with an empty
    // translation.
    for (const char* id : GetTranslatables())
        expected.push_back({id, ""});
    EXPECT_EQ(ParseTranslationFile(folder_.Read("all.tr")), expected);
    for (TranslationEntry& entry : expected)
        if (entry.id == "Translation test\vexported text")
            entry.text = "exportierter Text";
    EXPECT_EQ(ParseTranslationFile(folder_.Read("de_DE.tr")), expected);

    struct stat info {};
    ASSERT_EQ(::stat((folder_.Path() / "all.tr").c_str(), &info), 0);
    // umask can only be read by setting it, so it is set and put back at once. The file must get
    // 0666 minus the mask, e.g. 0644 under a mask of 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(TranslationFolderTest, AFailedExportSaysWhyAndLeavesNoFile)
{
    std::string error;
    // When the folder is missing, the error names the file and carries the system's reason text.
    EXPECT_FALSE(ExportTranslationFile(folder_.Path() / "missing", "all", error));
    EXPECT_NE(error.find("all.tr"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

    // When all.tr is a folder the export fails, leaves the folder and its contents alone and
    // leaves no other file behind.
    folder_.MakeFolder("all.tr");
    folder_.Write("all.tr/keep", "kept");
    error.clear();
    EXPECT_FALSE(ExportTranslationFile(folder_.Path(), "all", error));
    EXPECT_NE(error.find("all.tr"), std::string::npos) << error;
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"all.tr"});
    EXPECT_EQ(folder_.Read("all.tr/keep"), "kept");
}

TEST_F(TranslationFolderTest, ExportLeavesAFileItCannotReadWholeOrParseAsItWas)
{
    const std::string translation = FormatTranslationFile({{"Calculate", "Berechnen"}});
    const std::string padded = translation + std::string(kMaxTranslationFileSize, '#');
    struct Case {
        const char* what;
        std::function<void()> make;  // makes "de_DE.tr"
        std::string reason;          // after the file's name
    };
    const std::string file = (folder_.Path() / "de_DE.tr").string();
    const Case cases[] = {
        {"padded past the read limit", [&] { folder_.Write("de_DE.tr", padded); },
         "cannot read " + file + ": larger than 4194304 bytes"},
        {"a NUL escape", [&] { folder_.Write("de_DE.tr", translation + "\nmsgid \"Copy\"\nmsgstr \"a\\x00\"\n"); },
         "cannot parse " + file + " at line 8"},
        {"a msgid at the end", [&] { folder_.Write("de_DE.tr", translation + "msgid \"Copy\"\n"); },
         "cannot parse " + file + " at line 6"},
        {"a folder", [&] { folder_.MakeFolder("de_DE.tr"); }, "cannot read " + file + ": not a regular file"},
        {"a FIFO", [&] { folder_.MakeFifo("de_DE.tr"); }, "cannot read " + file + ": not a regular file"},
        {"a link to itself", [&] { folder_.Symlink("de_DE.tr", "de_DE.tr"); },
         "cannot read " + file + ": Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        std::error_code ec;
        // Only a regular file can be read back for comparison. The error_code form reports the
        // self-link instead of throwing.
        const bool regular = std::filesystem::is_regular_file(folder_.Path() / "de_DE.tr", ec);
        const std::string before = regular ? folder_.Read("de_DE.tr") : "";
        std::string error;
        EXPECT_FALSE(ExportTranslationFile(folder_.Path(), "de_DE", error));
        EXPECT_EQ(error, c.reason + "; the file is left as it was");
        EXPECT_EQ(folder_.Names(), std::set<std::string>{"de_DE.tr"});
        if (regular) {
            EXPECT_EQ(folder_.Read("de_DE.tr"), before);
        }
        // Each case must start with no de_DE.tr, since the next case makes a different kind of
        // file under the same name.
        std::filesystem::remove(folder_.Path() / "de_DE.tr");
    }
}

TEST_F(TranslationFolderTest, AWriteCutShortLeavesTheOldFileWhole)
{
    folder_.Write("all.tr", "msgid \"old\"\nmsgstr \"alt\"\n");
    // A file size limit makes the write fail part way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string error;
    // The limit and the handler are restored before any assertion, because a failed ASSERT returns
    // early and would leave the process limited.
    const bool exported = ExportTranslationFile(folder_.Path(), "all", error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_FALSE(exported);
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    // The failed write must leave only the old file, with no partial or extra file next to it.
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"all.tr"});
    EXPECT_EQ(folder_.Read("all.tr"), "msgid \"old\"\nmsgstr \"alt\"\n");
}

}  // namespace
