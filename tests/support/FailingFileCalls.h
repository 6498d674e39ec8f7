#pragma once
// File calls that fail in one folder as a full or broken disk does, for the
// whole-or-nothing writes: a write that stops after some bytes (those reach
// the disk) with "No space left on device" or "Input/output error", or a
// sync, close, rename or create that fails. Calls elsewhere are real. The
// folder can also stand for another file system, so a move into it copies.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "engine/platform/WholeFile.h"

namespace tumbletop::testing {

class FailingFileCalls : public engine::FileCalls {
public:
    enum class Call { None, Create, Write, Sync, Close, Rename };

    std::filesystem::path folder;   // where calls fail
    bool otherFileSystem = false;   // renames into `folder` from elsewhere answer "cross-device link"
    Call failing = Call::None;
    std::size_t bytesBeforeFailure = 0;  // for Call::Write
    std::errc error = std::errc::no_space_on_device;

    std::error_code createTemporary(const std::filesystem::path& in, const std::string& prefix, int& fd,
                                    std::filesystem::path& path) override {
        if (inFolder(in) && failing == Call::Create) return failure();
        std::error_code ec = FileCalls::createTemporary(in, prefix, fd, path);
        if (!ec && inFolder(in)) watched_.insert(fd);
        return ec;
    }
    std::error_code write(int fd, const std::uint8_t* data, std::size_t size) override {
        if (!watched_.count(fd) || failing != Call::Write) return FileCalls::write(fd, data, size);
        const std::size_t room = bytesBeforeFailure > written_ ? bytesBeforeFailure - written_ : 0;
        if (size <= room) {
            written_ += size;
            return FileCalls::write(fd, data, size);
        }
        if (std::error_code ec = FileCalls::write(fd, data, room)) return ec;
        written_ += room;
        return failure();
    }
    std::error_code sync(int fd) override {
        if (watched_.count(fd) && failing == Call::Sync) return failure();
        return FileCalls::sync(fd);
    }
    std::error_code close(int fd) override {
        const bool watched = watched_.erase(fd) > 0;
        std::error_code ec = FileCalls::close(fd);
        return watched && failing == Call::Close ? failure() : ec;
    }
    std::error_code renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (inFolder(to.parent_path()) && !inFolder(from.parent_path()) && otherFileSystem)
            return std::make_error_code(std::errc::cross_device_link);
        if (inFolder(to.parent_path()) && failing == Call::Rename) return failure();
        return FileCalls::renameNoReplace(from, to);
    }

private:
    bool inFolder(const std::filesystem::path& p) const {
        return !folder.empty() && std::filesystem::weakly_canonical(p) == std::filesystem::weakly_canonical(folder);
    }
    std::error_code failure() const { return std::make_error_code(error); }

    std::set<int> watched_;  // open files in `folder`
    std::size_t written_ = 0;
};

}  // namespace tumbletop::testing
