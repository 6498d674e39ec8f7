/*
 * Builds the whole archive in memory and writes it out in one go. Each entry appends a local
 * header, its name and its data to one string, and a matching directory record to another. The
 * directory is added after the last entry, followed by the end record that tells a reader where
 * the directory starts.
 */
#pragma once
// Writes a small zip archive for tests that stand in for an installed
// application package: entries stored as they are or deflated.
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tumbletop::testing {

struct ZipEntry {
    std::string name;  // "assets/Question/Ques2.csv"
    std::string bytes;
    bool deflate = true;
};

inline void writeZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries) {
    std::string out;
    std::string directory;
    // Appends the low bytes of a value, least significant first, as zip requires: 20 in two bytes
    // becomes 14 00 in hex.
    auto put = [](std::string& to, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) to += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    for (const ZipEntry& e : entries) {
        std::string data = e.bytes;
        if (e.deflate) {
            z_stream s{};
            // The negative window size yields a raw deflate stream without the zlib header and
            // checksum, which is the form zip entries hold.
            deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            // deflateBound gives room for the worst case, so a single call with Z_FINISH can
            // complete. The buffer is cut to the real size afterwards.
            data.assign(deflateBound(&s, static_cast<uLong>(e.bytes.size())), '\0');
            s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.bytes.data()));
            s.avail_in = static_cast<uInt>(e.bytes.size());
            s.next_out = reinterpret_cast<Bytef*>(data.data());
            s.avail_out = static_cast<uInt>(data.size());
            deflate(&s, Z_FINISH);
            data.resize(s.total_out);
            deflateEnd(&s);
        }
        const auto crc = static_cast<std::uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(e.bytes.data()), static_cast<uInt>(e.bytes.size())));
        // Taken before the local header is appended, because the directory must point at the
        // header's first byte.
        const auto offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t method = e.deflate ? 8 : 0;
        // These 26 bytes are identical in the local header and the directory record, so writing
        // them in one place keeps the two in agreement.
        auto common = [&](std::string& to) {
            put(to, 20, 2);  // version needed
            put(to, 0, 2);   // flags
            put(to, method, 2);
            put(to, 0, 4);  // time and date
            put(to, crc, 4);
            put(to, static_cast<std::uint32_t>(data.size()), 4);
            put(to, static_cast<std::uint32_t>(e.bytes.size()), 4);
            put(to, static_cast<std::uint32_t>(e.name.size()), 2);
            put(to, 0, 2);  // extra field length
        };
        put(out, 0x04034b50, 4);
        common(out);
        out += e.name;
        out += data;

        put(directory, 0x02014b50, 4);
        put(directory, 20, 2);  // version made by
        common(directory);
        put(directory, 0, 2);  // comment length
        put(directory, 0, 2);  // disk
        put(directory, 0, 2);  // internal attributes
        put(directory, 0, 4);  // external attributes
        put(directory, offset, 4);
        directory += e.name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    put(out, 0x06054b50, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    // The count appears twice: entries on this disk and entries in total, which are equal in a
    // single-part archive.
    put(out, static_cast<std::uint32_t>(entries.size()), 2);
    put(out, static_cast<std::uint32_t>(entries.size()), 2);
    put(out, static_cast<std::uint32_t>(directory.size()), 4);
    put(out, directoryOffset, 4);
    put(out, 0, 2);  // comment length
    std::ofstream(file, std::ios::binary) << out;
}

}  // namespace tumbletop::testing
