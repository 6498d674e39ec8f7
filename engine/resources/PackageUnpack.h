#pragma once
// The packaged data as plain files. A phone keeps it inside the installed
// package (an APK is a zip archive), where neither files nor fonts can be
// opened by path; at the first start, and whenever the package changes, its
// data is copied out into the app's private folder once, and everything
// (resources, fonts, question files) reads plain files from there.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct UnpackResult {
    std::filesystem::path root;  // the unpacked data; empty when unpacking failed
    std::size_t copied = 0;      // files written by this call (0: already unpacked)
    std::string error;           // why it failed, for one log line
};

// Copies every entry of ARCHIVE under PREFIX ("assets/") into FOLDER/data,
// unless FOLDER/data already holds this package's copy (same names, sizes and
// checksums). A copy cut short is never taken for a whole one: it is written
// beside and moved into place last. Entries naming a path outside the folder are skipped.
UnpackResult unpackPackagedData(const std::filesystem::path& archive, std::string_view prefix,
                                const std::filesystem::path& folder);

}  // namespace engine
