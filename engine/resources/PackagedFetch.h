#pragma once
// Synchronous reads of packaged files by URL. On Android the packaged-data
// folder is itself a URL into the installed package (a zip archive), so game
// code that joins a path onto it gets one of:
//   "file://<path>"                    a file of a packaged-data folder
//   "jar:file://<archive>!/<entry>"    an entry of a zip archive (stored or deflated)
// Nothing is cached: every call reads again. The read blocks the caller.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FetchResult {
    std::optional<std::string> bytes;  // none when the URL could not be read
    std::string error;                 // why not, for one log line
};

FetchResult fetchPackagedUrl(std::string_view url);

// One entry of a zip archive, by its full name inside the archive ("assets/a.csv").
FetchResult readZipEntry(const std::filesystem::path& archive, std::string_view entryName);

struct ZipEntry {
    std::string name;  // as the archive spells it ("assets/a.csv")
    std::uint32_t flags = 0, method = 0, crc = 0, packedSize = 0, size = 0, localOffset = 0;
};

// A zip archive's directory, read once, and its entries read one by one from the open file.
class ZipArchive {
public:
    explicit ZipArchive(std::filesystem::path archive);
    ~ZipArchive();
    ZipArchive(ZipArchive&&) noexcept;

    bool open() const { return open_; }
    const std::string& error() const { return error_; }
    const std::vector<ZipEntry>& entries() const { return entries_; }
    const ZipEntry* find(std::string_view name) const;
    // Stored or deflated, its checksum checked.
    FetchResult read(const ZipEntry& entry);

private:
    struct Stream;
    std::string where_;
    std::string error_;
    bool open_ = false;
    std::vector<ZipEntry> entries_;
    std::unique_ptr<Stream> stream_;
};

}  // namespace engine
