/*
 * Computes a stamp from the archive's directory and compares it with the one stored beside the
 * unpacked files; equal stamps end the work at once. Otherwise the entries are read one by one
 * through ZipArchive and written to a staging folder, the stamp last, and that folder then
 * replaces the old data. The order matters, because a stamp in the final folder is taken as proof
 * that the copy is complete.
 */
#include "engine/resources/PackageUnpack.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/resources/PackagedFetch.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStampFile = ".package-stamp";

// Names, sizes and checksums of the entries: a new package version changes it.
std::string stampOf(const ZipArchive& zip, std::string_view prefix) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    const auto mix = [&hash](std::string_view bytes) {
        for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    };
    for (const auto& e : zip.entries()) {
        if (!e.name.starts_with(prefix)) continue;
        mix(e.name);
        // The separators keep neighbouring numbers apart: size 12 with checksum 3 and size 1 with
        // checksum 23 would otherwise both mix in as "123".
        mix(std::to_string(e.size) + ":" + std::to_string(e.crc) + ";");
    }
    // Sixteen hex digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The entry's path below the data folder, or empty when it would leave it
// ("../", an absolute name) or names a folder.
fs::path safeRelative(std::string_view name) {
    if (name.empty() || name.back() == '/' || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return {};
    fs::path relative;
    std::size_t start = 0;
    // Walks the name part by part; "a/b" yields "a", then "b", and then start = 4 exceeds the
    // length 3 and ends the loop.
    while (start <= name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        // An empty part comes from a doubled slash, and a colon could name a drive.
        if (part.empty() || part == "." || part == ".." || part.find(':') != std::string_view::npos) return {};
        relative /= std::string(part);
        start = slash + 1;
    }
    return relative;
}

bool writeWhole(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows in the stream's state before it is tested.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

UnpackResult unpackPackagedData(const fs::path& archive, std::string_view prefix, const fs::path& folder) {
    UnpackResult result;
    ZipArchive zip(archive);
    if (!zip.open()) {
        result.error = zip.error();
        return result;
    }
    const fs::path data = folder / "data";
    const std::string stamp = stampOf(zip, prefix);
    if (auto kept = readFile(data / kStampFile); kept && *kept == stamp) {
        result.root = data;
        return result;
    }

    std::error_code ec;
    const fs::path next = folder / "data.next";
    // Clears what an interrupted run may have left, so stale files don't slip into the new copy.
    fs::remove_all(next, ec);
    fs::create_directories(next, ec);
    if (ec) {
        result.error = "cannot make " + next.string() + ": " + ec.message();
        return result;
    }
    for (const auto& entry : zip.entries()) {
        if (!entry.name.starts_with(prefix) || entry.name.size() == prefix.size() || entry.name.back() == '/')
            continue;
        const fs::path relative = safeRelative(std::string_view(entry.name).substr(prefix.size()));
        if (relative.empty()) continue;  // outside the folder: never written
        FetchResult bytes = zip.read(entry);
        if (!bytes.bytes) {
            result.error = bytes.error;
            fs::remove_all(next, ec);
            return result;
        }
        const fs::path file = next / relative;
        // The error code isn't looked at here; if the folder is missing, writeWhole fails to open
        // the file and reports it.
        fs::create_directories(file.parent_path(), ec);
        if (!writeWhole(file, *bytes.bytes)) {
            result.error = "cannot write " + file.string();
            fs::remove_all(next, ec);
            return result;
        }
        ++result.copied;
    }
    if (!writeWhole(next / kStampFile, stamp)) {
        result.error = "cannot write the stamp in " + next.string();
        fs::remove_all(next, ec);
        return result;
    }
    // A rename can't replace a folder that has files in it, so the old one goes first. If the app
    // stops between the two steps, no stamp is found at the next start and the data is unpacked
    // again.
    fs::remove_all(data, ec);
    fs::rename(next, data, ec);
    if (ec) {
        result.error = "cannot move " + next.string() + " into place: " + ec.message();
        return result;
    }
    result.root = data;
    return result;
}

}  // namespace engine
