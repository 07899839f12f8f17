// A temporary folder for tests that write files, removed with all it holds.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

// Each instance makes a fresh, uniquely named folder under the system temporary directory and
// removes it with its contents on destruction; copying is deleted so only one object ever removes
// a given folder.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // mkdtemp replaces the trailing XXXXXX in place through name.data() and creates the
        // folder; if it fails, no folder exists and the constructor throws.
        std::string name = (std::filesystem::temp_directory_path() / "tavilon-test-XXXXXX").string();
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = name;
    }
    ~TemporaryFolder()
    {
        // All errors go into ec and are ignored, so the destructor never throws, even if removal
        // fails.
        std::error_code ec;
        // Tests take permissions away; give them back so everything can go.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        // Each folder gets owner permissions when the iterator reaches it, before the iterator
        // descends into it. Links are skipped, so nothing outside the folder changes. The loop
        // stops at the first error.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    void Write(const std::string& name, const std::string& content) const
    {
        // A file that cannot be opened also leaves the stream failed, so the flush check reports
        // both open and write failures.
        std::ofstream out(path_ / name, std::ios::binary);
        out << content;
        if (!out.flush())
            throw std::runtime_error("cannot write " + name);
    }
    // A file of `size` bytes that starts with `start`, its rest a hole.
    void WriteSparse(const std::string& name, std::uintmax_t size, const std::string& start) const
    {
        Write(name, start);
        // Only start is written; resize_file then extends the file to size with zero bytes.
        std::filesystem::resize_file(path_ / name, size);
    }
    std::string Read(const std::string& name) const
    {
        // There is no error check: a missing or unreadable file reads as empty text.
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void MakeFolder(const std::string& name) const { std::filesystem::create_directories(path_ / name); }
    void MakeFifo(const std::string& name) const
    {
        if (::mkfifo((path_ / name).c_str(), 0644) != 0)
            throw std::runtime_error("mkfifo failed");
    }
    void Symlink(const std::string& name, const std::string& target) const
    {
        std::filesystem::create_symlink(target, path_ / name);
    }
    // The names in the folder itself.
    std::set<std::string> Names(const std::string& sub = "") const
    {
        std::set<std::string> names;
        // Lists only direct entries, not those of subfolders; a missing sub makes
        // directory_iterator throw.
        for (const auto& entry : std::filesystem::directory_iterator(path_ / sub))
            names.insert(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path path_;
};
