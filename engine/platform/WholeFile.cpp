#include "engine/platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Numbered names tried before giving up: a folder holding this many
// copies of one second's picture is not one to keep filling.
constexpr int kMaxCopies = 10000;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

std::string describe(const std::string& step, const fs::path& path, std::error_code ec) {
    return std::string("cannot ") + step + " " + path.string() + " (" + ec.message() + ")";
}

std::error_code ensureFolder(const fs::path& folder, std::string& why) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) why = describe("create", folder, ec);
    return ec;
}

// Renames `temporary` to the first free numbered `name` in `folder`.
fs::path renameIntoPlace(FileCalls& calls, const fs::path& temporary, const fs::path& folder, const std::string& name,
                         std::string& why) {
    for (int n = 1; n <= kMaxCopies; ++n) {
        const fs::path target = folder / numberedName(name, n);
        const std::error_code ec = calls.renameNoReplace(temporary, target);
        if (ec == std::errc::file_exists) continue;
        if (ec) {
            why = describe("name", target, ec);
            return {};
        }
        return target;
    }
    why = "no free name for " + name + " in " + folder.string();
    return {};
}

}  // namespace

namespace {

// Another file system: a whole copy first, and only then the original goes
// (a copy of it left behind, should that fail, loses nothing).
fs::path copyWhole(FileCalls& calls, const fs::path& file, const fs::path& folder, const std::string& name,
                   std::string& why) {
    std::vector<std::uint8_t> bytes;
    if (std::error_code ec = calls.read(file, bytes)) {
        why = describe("read", file, ec);
        return {};
    }
    const fs::path target = writeWholeFile(calls, folder, name, bytes, why);
    if (target.empty()) return {};
    calls.remove(file);
    calls.syncFolder(file.parent_path());
    return target;
}

}  // namespace

std::error_code FileCalls::createTemporary(const fs::path& folder, const std::string& prefix, int& fd,
                                           fs::path& path) {
    std::string pattern = (folder / (prefix + "XXXXXX")).string();
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return lastError();
    path = pattern;
    return {};
}

std::error_code FileCalls::write(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        if (n == 0) return std::make_error_code(std::errc::io_error);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return {};
}

std::error_code FileCalls::sync(int fd) {
    return ::fsync(fd) == 0 ? std::error_code() : lastError();
}

std::error_code FileCalls::close(int fd) {
    return ::close(fd) == 0 ? std::error_code() : lastError();
}

std::error_code FileCalls::renameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__GLIBC__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (errno != EINVAL && errno != ENOSYS) return lastError();
#endif
    // A file system without an exclusive rename: a hard link fails on a
    // taken name just the same.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return {};
    }
    if (errno == EEXIST || errno == EXDEV) return lastError();
    // No hard links either (FAT): check, then rename.
    struct stat st{};
    if (::stat(to.c_str(), &st) == 0) return std::make_error_code(std::errc::file_exists);
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
}

std::error_code FileCalls::syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return lastError();
    const int result = ::fsync(fd);
    const std::error_code ec = result == 0 ? std::error_code() : lastError();
    ::close(fd);
    // Some file systems cannot sync a folder; its renames are then as safe as they get.
    return ec == std::errc::invalid_argument ? std::error_code() : ec;
}

std::error_code FileCalls::remove(const fs::path& file) {
    return ::unlink(file.c_str()) == 0 ? std::error_code() : lastError();
}

std::error_code FileCalls::read(const fs::path& file, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::make_error_code(std::errc::no_such_file_or_directory);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? std::make_error_code(std::errc::io_error) : std::error_code();
}

FileCalls& systemFileCalls() {
    static FileCalls calls;
    return calls;
}

std::string numberedName(const std::string& name, int n) {
    if (n <= 1) return name;
    const fs::path p(name);
    return p.stem().string() + "-" + std::to_string(n) + p.extension().string();
}

fs::path writeWholeFile(FileCalls& calls, const fs::path& folder, const std::string& name,
                        const std::vector<std::uint8_t>& bytes, std::string& why) {
    if (ensureFolder(folder, why)) return {};
    int fd = -1;
    fs::path temporary;
    // Hidden, so a photo viewer never shows it while it is being written.
    if (std::error_code ec = calls.createTemporary(folder, "." + name + ".", fd, temporary)) {
        why = describe("create a file in", folder, ec);
        return {};
    }
    std::error_code ec = calls.write(fd, bytes.data(), bytes.size());
    std::string step = "write";
    if (!ec) {
        ec = calls.sync(fd);
        step = "sync";
    }
    // A failing close can be the first word of a failed write (network file systems).
    const std::error_code closed = calls.close(fd);
    if (!ec && closed) {
        ec = closed;
        step = "close";
    }
    fs::path target;
    if (ec)
        why = describe(step, temporary, ec);
    else
        target = renameIntoPlace(calls, temporary, folder, name, why);
    if (target.empty()) {
        calls.remove(temporary);
        return {};
    }
    // The name is on the disk once the folder is; failing that, the file is
    // whole under its name and stays.
    calls.syncFolder(folder);
    return target;
}

fs::path moveWholeFile(FileCalls& calls, const fs::path& file, const fs::path& folder, const std::string& name,
                       std::string& why) {
    if (ensureFolder(folder, why)) return {};
    for (int n = 1; n <= kMaxCopies; ++n) {
        const fs::path target = folder / numberedName(name, n);
        const std::error_code ec = calls.renameNoReplace(file, target);
        if (ec == std::errc::file_exists) continue;
        if (ec == std::errc::cross_device_link) return copyWhole(calls, file, folder, name, why);
        if (ec) {
            why = describe("move " + file.string() + " to", target, ec);
            return {};
        }
        calls.syncFolder(folder);
        calls.syncFolder(file.parent_path());
        return target;
    }
    why = "no free name for " + name + " in " + folder.string();
    return {};
}

}  // namespace engine
