// Translation files (".tr"): the program's texts, each with its translation.
//
// A file is plain text, one pair of lines per text:
//     msgid "\vlength"
//     msgstr ""
// Both strings use C escapes: \\ \" \n \t \v, \r, and \xHH (exactly two hex
// digits) for any other control byte; every other byte stands as it is, so
// UTF-8 stays readable. Blank lines and lines starting with '#' are comments.
// The language of a file is its name without ".tr" ("de_DE.tr" is "de_DE").
//
// Loading never fails: what cannot be read (a broken entry, a file that is no
// regular file, a file over kMaxTranslationFileSize) is passed over. The export
// is strict instead: it rewrites a file only when it read all of it, so no
// translation is ever lost to a file it could not read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Vector.h"
#include "WString.h"

namespace Upp {

struct TranslationEntry {
    std::string id;    // the text as written in the program, context included
    std::string text;  // its translation; empty when there is none yet

    friend bool operator==(const TranslationEntry&, const TranslationEntry&) = default;
};

inline constexpr std::uintmax_t kMaxTranslationFileSize = 4 * 1024 * 1024;

std::string FormatTranslationFile(const std::vector<TranslationEntry>& entries);

struct ParsedTranslationFile {
    // The entries that are well formed, in file order; a broken entry is dropped
    // without taking its neighbours with it.
    std::vector<TranslationEntry> entries;
    // The first line (counted from 1) that is no part of a well-formed entry:
    // a line that is neither a comment nor a valid msgid or msgstr, a msgid
    // without its msgstr, a msgstr without its msgid, an empty msgid. 0 when
    // there is none.
    size_t first_broken_line = 0;
};
ParsedTranslationFile ParseTranslationFileChecked(std::string_view content);
std::vector<TranslationEntry> ParseTranslationFile(std::string_view content);

enum class TranslationFileState { read, missing, not_regular, too_large, unreadable };

struct TranslationFileText {
    TranslationFileState state = TranslationFileState::missing;
    std::string content;   // the whole file, when read
    int error_number = 0;  // when unreadable: why, or 0 when it changed while being read
};

// A regular file of at most kMaxTranslationFileSize bytes, read whole. Never
// blocks, even on a FIFO, and opens nothing that is no regular file.
TranslationFileText ReadTranslationFile(const std::filesystem::path& file);

// Loads every "*.tr" of the folder into the translation table; gives the number
// of files read.
int LoadTranslationFiles(const std::filesystem::path& folder);
// The loaded translation of `id` for `language`; empty when there is none.
std::string FindTranslation(std::string_view language, std::string_view id);
void ClearTranslations();

// 4 or 5 characters, each a letter, a digit, '-' or '_': such a code can never
// name a file outside the folder it is written to.
bool IsLanguageCode(const WString& text);
// When the arguments hold "--export-tr": the language of the file to write,
// the code right after the option or "all".
std::optional<std::string> FindExportLanguage(const Vector<WString>& arguments);

// Writes "<language>.tr" in the folder with every translatable text of the
// program and the translations that file holds already for them (texts the
// program no longer has are dropped), through a temporary file renamed into
// place. A file it cannot read whole or parse completely is
// left as it is. On failure, `error` says why, and the folder is as it was.
bool ExportTranslationFile(const std::filesystem::path& folder, const std::string& language, std::string& error);

}  // namespace Upp
