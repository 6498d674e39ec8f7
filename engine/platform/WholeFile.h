#pragma once
// Files written whole or not at all, and never over another file. The bytes
// go to a hidden temporary file in the target folder, are synced to the
// disk, and only then does the file get its name (a rename, then the folder
// synced). A full disk, an I/O error or a power cut midway leaves no
// partial file under a real name; the temporary one is removed on failure.
// A name that is taken gets "-2", "-3", ... before its extension.
//
// The system calls go through FileCalls, so a test can make any of them
// fail, as a disk that fills cannot be made to on demand.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

// The real calls (POSIX); a test overrides the ones it makes fail.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    // A new, empty file in `folder` with a unique name starting with `prefix`.
    virtual std::error_code createTemporary(const std::filesystem::path& folder, const std::string& prefix, int& fd,
                                            std::filesystem::path& path);
    // All of the bytes, or an error.
    virtual std::error_code write(int fd, const std::uint8_t* data, std::size_t size);
    virtual std::error_code sync(int fd);
    virtual std::error_code close(int fd);
    // Fails with errc::file_exists where `to` exists (nothing is overwritten).
    virtual std::error_code renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
    // Makes a rename in the folder last through a power cut.
    virtual std::error_code syncFolder(const std::filesystem::path& folder);
    virtual std::error_code remove(const std::filesystem::path& file);
    virtual std::error_code read(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes);
};

FileCalls& systemFileCalls();

// `name`, or its n-th copy: "a.png" -> "a-2.png" for n = 2.
std::string numberedName(const std::string& name, int n);

// Writes `bytes` into `folder` (created if missing) as `name` or its first
// free numbered name. The path written, or empty with `why` set.
std::filesystem::path writeWholeFile(FileCalls& calls, const std::filesystem::path& folder, const std::string& name,
                                     const std::vector<std::uint8_t>& bytes, std::string& why);

// Moves `file` into `folder` (created if missing) as `name` or its first
// free numbered name: a rename on one file system, else a whole copy as
// above and then `file` removed. On failure `file` stays where it was.
std::filesystem::path moveWholeFile(FileCalls& calls, const std::filesystem::path& file,
                                    const std::filesystem::path& folder, const std::string& name, std::string& why);

}  // namespace engine
