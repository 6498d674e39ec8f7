#pragma once
// Synchronous reads of packaged files by URL. On Android the packaged-data
// folder is itself a URL into the installed package (a zip archive), so game
// code that joins a path onto it gets one of:
//   "file://<path>"                    a file of a packaged-data folder
//   "jar:file://<archive>!/<entry>"    an entry of a zip archive (stored or deflated)
// Nothing is cached: every call reads again. The read blocks the caller.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FetchResult {
    std::optional<std::string> bytes;  // none when the URL could not be read
    std::string error;                 // why not, for one log line
};

FetchResult fetchPackagedUrl(std::string_view url);

// One entry of a zip archive, by its full name inside the archive ("assets/a.csv").
FetchResult readZipEntry(const std::filesystem::path& archive, std::string_view entryName);

}  // namespace engine
