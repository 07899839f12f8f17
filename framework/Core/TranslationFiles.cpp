/*
 * Reads, checks and writes translation files, and keeps the loaded translations in a table keyed
 * by language and then by text. Loading walks a folder, reads each ".tr" file, parses it leniently
 * and merges the entries into the table that FindTranslation queries. Export is strict: it reads
 * and fully parses the old file, keeps its translations for every text GetTranslatables reports,
 * formats the result and swaps it in through a temporary file. AppendQuoted and ParseEscape share
 * kNamedEscapes, so what one writes the other reads back.
 */
#include "TranslationFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "Translate.h"

namespace Upp {

namespace {

using Translations = std::map<std::string, std::string, std::less<>>;

// Filled at start-up only, before any window exists.
std::map<std::string, Translations, std::less<>>& GetTable()
{
    // The std::less<> comparator lets find take a string_view without first building a
    // std::string.
    static std::map<std::string, Translations, std::less<>> table;
    return table;
}

constexpr char kHexDigits[] = "0123456789abcdef";
// Ends every message that refuses an export.
constexpr char kLeftAsItWas[] = "; the file is left as it was";

// Byte and the letter after the backslash that stands for it.
constexpr std::pair<char, char> kNamedEscapes[] = {{'\\', '\\'}, {'"', '"'},  {'\n', 'n'},
                                                   {'\t', 't'},  {'\v', 'v'}, {'\r', 'r'}};

// Named escapes win over the hex form. Other control bytes and DEL become \xHH, so 0x1b gives
// "\x1b". Every other byte, UTF-8 included, is copied as it is.
void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char ch : text) {
        const auto named = std::find_if(std::begin(kNamedEscapes), std::end(kNamedEscapes),
                                        [ch](const auto& escape) { return escape.first == ch; });
        const auto byte = static_cast<unsigned char>(ch);
        if (named != std::end(kNamedEscapes)) {
            out += '\\';
            out += named->second;
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xf];
        } else {
            out += ch;
        }
    }
    out += '"';
}

// -1 marks a byte that is no hex digit. Both letter cases are accepted, although the writer uses
// lower case.
int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// The byte of the escape at the start of `escape` (after its backslash) and
// the length of the escape; nothing when it is none of ours. NUL is refused:
// the program's texts are C strings.
std::optional<std::pair<char, size_t>> ParseEscape(std::string_view escape)
{
    if (escape.empty())
        return std::nullopt;
    for (const auto& [byte, letter] : kNamedEscapes)
        if (escape.front() == letter)
            return std::pair(byte, size_t{1});
    // A hex escape needs the 'x' and two characters after it. A backslash at the very end of a
    // string has nothing after it and fails the empty check above.
    if (escape.front() != 'x' || escape.size() < 3)
        return std::nullopt;
    const int high = HexValue(escape[1]);
    const int low = HexValue(escape[2]);
    // \x4A gives 4 * 16 + 10 = 74 and uses three characters; \x00 is refused.
    if (high < 0 || low < 0 || (high == 0 && low == 0))
        return std::nullopt;
    return std::pair(static_cast<char>(high * 16 + low), size_t{3});
}

// The text of a quoted string that makes up the rest of the line, or nothing.
std::optional<std::string> ParseQuoted(std::string_view rest)
{
    // Blanks around the string are allowed, but the string itself must open and close with a
    // quote.
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.remove_suffix(1);
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
        return std::nullopt;
    rest = rest.substr(1, rest.size() - 2);
    std::string text;
    while (!rest.empty()) {
        const char ch = rest.front();
        // An unescaped quote inside means the string closed before the end of the line, as in "a"
        // "b", so the line is rejected. A raw NUL is refused just like \x00.
        if (ch == '"' || ch == '\0')
            return std::nullopt;
        if (ch != '\\') {
            text += ch;
            rest.remove_prefix(1);
            continue;
        }
        // The escape uses the backslash and the character after it, so the line "a\"b" gives the
        // text a"b.
        const auto escape = ParseEscape(rest.substr(1));
        if (!escape)
            return std::nullopt;
        text += escape->first;
        rest.remove_prefix(1 + escape->second);
    }
    return text;
}

std::optional<std::string> ParseKeyword(std::string_view line, std::string_view keyword)
{
    // The keyword must be followed by a space or tab, so "msgidx" or a bare "msgid" never matches.
    // That blank is left for ParseQuoted to trim.
    if (line.size() <= keyword.size() || line.substr(0, keyword.size()) != keyword)
        return std::nullopt;
    const char after = line[keyword.size()];
    if (after != ' ' && after != '\t')
        return std::nullopt;
    return ParseQuoted(line.substr(keyword.size()));
}

std::string Describe(const std::filesystem::path& file, int error_number)
{
    return "cannot write " + file.string() + ": " + std::strerror(error_number);
}

// Why the export keeps a file it cannot read whole; empty when it can.
std::string DescribeUnreadable(const std::filesystem::path& file, const TranslationFileText& text)
{
    // A missing file counts as readable, so the export then writes a new one. Every other state
    // refuses.
    std::string reason;
    switch (text.state) {
        case TranslationFileState::read:
        case TranslationFileState::missing:
            return {};
        case TranslationFileState::not_regular:
            reason = "not a regular file";
            break;
        case TranslationFileState::too_large:
            reason = "larger than " + std::to_string(kMaxTranslationFileSize) + " bytes";
            break;
        case TranslationFileState::unreadable:
            reason = text.error_number != 0 ? std::strerror(text.error_number) : "it changed while being read";
            break;
    }
    return "cannot read " + file.string() + ": " + reason + kLeftAsItWas;
}

bool WriteAll(int fd, std::string_view content)
{
    // write may store only part of the data, so the loop resumes after what was written. A call
    // interrupted by a signal is retried.
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

mode_t NewFileMode()
{
    // umask can only be read by setting it, so it is set and at once restored. 0666 without the
    // masked bits is the mode a newly created file would get, in place of the 0600 that mkostemp
    // gives.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

TranslationFileText Failed(TranslationFileState state, int error_number = 0)
{
    TranslationFileText text;
    text.state = state;
    text.error_number = error_number;
    return text;
}

TranslationFileText OpenFailed(int error_number)
{
    if (error_number == ENOENT)
        return Failed(TranslationFileState::missing);
    return Failed(TranslationFileState::unreadable, error_number);
}

TranslationFileText ReadOpenFile(int fd)
{
    struct stat info {};
    // Checking the open descriptor rather than the path judges the very file that will be read.
    if (::fstat(fd, &info) != 0)
        return Failed(TranslationFileState::unreadable, errno);
    if (!S_ISREG(info.st_mode))
        return Failed(TranslationFileState::not_regular);
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxTranslationFileSize)
        return Failed(TranslationFileState::too_large);
    // One byte more than the file holds, to notice a file that grows meanwhile.
    std::string data(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t length = 0;
    while (length < data.size()) {
        const ssize_t got = ::read(fd, data.data() + length, data.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failed(TranslationFileState::unreadable, errno);
        // End of file came before the buffer was full. A 100-byte file fills 100 of the 101 bytes,
        // the next read gives 0, and the string is cut to 100. A file that shrank is read as it
        // now is.
        if (got == 0) {
            data.resize(length);
            TranslationFileText text;
            text.state = TranslationFileState::read;
            text.content = std::move(data);
            return text;
        }
        length += static_cast<size_t>(got);
    }
    return Failed(TranslationFileState::unreadable);  // it grew while being read
}

// Through a temporary file beside the target, so the target is either the old
// file or the whole new one, never a part.
bool WriteFileReplacing(const std::filesystem::path& file, std::string_view content, std::string& error)
{
    // The temporary lies in the same directory, so rename stays within one file system and
    // replaces the target in one step. mkostemp rewrites the six X in place.
    std::string temporary = file.string() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Describe(file, errno);
        return false;
    }
    // The && chain stops at the first failing step, so errno still holds that step's reason when
    // it is saved.
    bool written = ::fchmod(fd, NewFileMode()) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    int failure = written ? 0 : errno;
    // A failing close counts only when every earlier step succeeded, so the first reason is the
    // one reported.
    if (::close(fd) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (written && ::rename(temporary.c_str(), file.c_str()) != 0) {
        written = false;
        failure = errno;
    }
    // On any failure the temporary is removed and the target stays untouched.
    if (!written) {
        ::unlink(temporary.c_str());
        error = Describe(file, failure);
    }
    return written;
}

}  // namespace

std::string FormatTranslationFile(const std::vector<TranslationEntry>& entries)
{
    // The header lines start with '#', which the parser skips, so a formatted file reads back to
    // the same entries.
    std::string out =
        "# Translation file: every text of the program (msgid) with its translation (msgstr).\n"
        "# A text may start with a context, which ends at its first single \\v.\n";
    for (const TranslationEntry& entry : entries) {
        out += "\nmsgid ";
        AppendQuoted(out, entry.id);
        out += "\nmsgstr ";
        AppendQuoted(out, entry.text);
        out += '\n';
    }
    return out;
}

ParsedTranslationFile ParseTranslationFileChecked(std::string_view content)
{
    ParsedTranslationFile parsed;
    // Records only the first line it is given; entries keep being collected after a broken line.
    const auto broken = [&parsed](size_t line) {
        if (parsed.first_broken_line == 0)
            parsed.first_broken_line = line;
    };
    // pending_id holds a msgid still waiting for its msgstr, and pending_line holds where it
    // stood.
    std::optional<std::string> pending_id;
    size_t pending_line = 0;
    size_t line_number = 0;
    while (!content.empty()) {
        ++line_number;
        const size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        // The last line may lack a newline. A \r before the newline is dropped so that CRLF files
        // parse alike.
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        line.remove_prefix(first);
        if (std::optional<std::string> id = ParseKeyword(line, "msgid")) {
            // A msgid right after another one leaves the earlier one without a msgstr, so that
            // earlier line counts as broken.
            if (pending_id)
                broken(pending_line);
            if (id->empty())
                broken(line_number);
            // An empty msgid is not kept pending, so the msgstr after it is broken as well.
            pending_id = id->empty() ? std::nullopt : std::move(id);
            pending_line = line_number;
            continue;
        }
        std::optional<std::string> text = ParseKeyword(line, "msgstr");
        if (text && pending_id)
            parsed.entries.push_back({std::move(*pending_id), std::move(*text)});
        else
            broken(line_number);
        pending_id.reset();
    }
    if (pending_id)
        broken(pending_line);
    return parsed;
}

std::vector<TranslationEntry> ParseTranslationFile(std::string_view content)
{
    // Drops the broken-line report; loading keeps whatever entries are well formed.
    return ParseTranslationFileChecked(content).entries;
}

TranslationFileText ReadTranslationFile(const std::filesystem::path& file)
{
    // Checked before the open, so no device is ever opened.
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(file.c_str(), &info) != 0)
        return OpenFailed(errno);
    if (!S_ISREG(info.st_mode))
        return Failed(TranslationFileState::not_regular);
    // Non-blocking, in case the file was swapped for a FIFO since the check.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return OpenFailed(errno);
    TranslationFileText text = ReadOpenFile(fd);
    ::close(fd);
    return text;
}

int LoadTranslationFiles(const std::filesystem::path& folder)
{
    int loaded = 0;
    std::error_code ec;
    // An unreadable folder or a listing error ends the loop without a report. The count then
    // covers only the files read by that point.
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".tr" || file.stem().empty())
            continue;
        TranslationFileText text = ReadTranslationFile(file);
        if (text.state != TranslationFileState::read)
            continue;
        // operator[] creates the language on first use. Files of one language merge into it, and a
        // later entry for the same text replaces the earlier one.
        Translations& translations = GetTable()[file.stem().string()];
        for (TranslationEntry& entry : ParseTranslationFile(text.content))
            translations[std::move(entry.id)] = std::move(entry.text);
        ++loaded;
    }
    return loaded;
}

std::string FindTranslation(std::string_view language, std::string_view id)
{
    const auto& table = GetTable();
    const auto translations = table.find(language);
    if (translations == table.end())
        return {};
    // An empty result stands both for no translation and for an empty one.
    const auto text = translations->second.find(id);
    return text == translations->second.end() ? std::string() : text->second;
}

void ClearTranslations()
{
    GetTable().clear();
}

bool IsLanguageCode(const WString& text)
{
    // Example: "de_DE" and "en-GB" pass, but "de" is too short. "all" has three characters, so it
    // can never be taken for a code.
    if (text.GetLength() < 4 || text.GetLength() > 5)
        return false;
    for (const char32_t ch : text) {
        const bool allowed = (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') || (ch >= U'0' && ch <= U'9') ||
                             ch == U'-' || ch == U'_';
        if (!allowed)
            return false;
    }
    return true;
}

std::optional<std::string> FindExportLanguage(const Vector<WString>& arguments)
{
    const WString option(U"--export-tr");
    // Only the first "--export-tr" counts. The argument after it is taken only when it is a
    // language code and is otherwise left alone, so "--export-tr x" gives "all".
    for (int i = 0; i < arguments.GetCount(); ++i) {
        if (arguments[i] != option)
            continue;
        if (i + 1 < arguments.GetCount() && IsLanguageCode(arguments[i + 1]))
            return ToUtf8(arguments[i + 1]).ToStd();
        return std::string("all");
    }
    return std::nullopt;
}

bool ExportTranslationFile(const std::filesystem::path& folder, const std::string& language, std::string& error)
{
    const std::filesystem::path file = folder / (language + ".tr");
    // A missing file reads as empty content, which parses to no entries.
    const TranslationFileText old = ReadTranslationFile(file);
    error = DescribeUnreadable(file, old);
    if (!error.empty())
        return false;
    ParsedTranslationFile parsed = ParseTranslationFileChecked(old.content);
    if (parsed.first_broken_line != 0) {
        error = "cannot parse " + file.string() + " at line " + std::to_string(parsed.first_broken_line) + kLeftAsItWas;
        return false;
    }
    // As the loader does: of two entries for one text, the later counts.
    Translations kept;
    for (TranslationEntry& entry : parsed.entries)
        kept[std::move(entry.id)] = std::move(entry.text);
    std::vector<TranslationEntry> entries;
    // Entries follow registration order. Ids in the old file that are not registered are not
    // written, and new texts get an empty translation.
    for (const char* id : GetTranslatables()) {
        const auto text = kept.find(std::string_view(id));
        entries.push_back({id, text == kept.end() ? std::string() : text->second});
    }
    return WriteFileReplacing(file, FormatTranslationFile(entries), error);
}

}  // namespace Upp
