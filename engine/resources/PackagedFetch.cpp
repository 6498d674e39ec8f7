/*
 * Reads whole files named by packaged-data URLs, either plain files or entries inside a zip
 * archive. fetchPackagedUrl picks the route by scheme. The zip route finds the end record, loads
 * the directory it points to, walks that to the wanted name, then reads and unpacks the data
 * behind the entry's local header. An entry that is missing, damaged or unsupported comes back as
 * a message without bytes.
 */
#include "engine/resources/PackagedFetch.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/resources/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kJarScheme = "jar:file://";
constexpr std::uint32_t kEndOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t kDirectoryEntrySignature = 0x02014b50;
constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::size_t kEndOfDirectorySize = 22;
constexpr std::size_t kMaxCommentSize = 0xFFFF;
// A damaged size field must not make us allocate the moon.
constexpr std::uint32_t kMaxEntrySize = 64u << 20;

FetchResult failure(std::string why) {
    return FetchResult{std::nullopt, std::move(why)};
}

// Little-endian whatever the machine's own order: the bytes 34 12 give 0x1234. At most 4 bytes fit
// the result, and the caller makes sure that many can be read.
std::uint32_t readLe(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// "%20" and friends, as a URL carries them.
std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two characters after the percent sign: "a%20b" becomes "a b", while
        // "100%" and "%zz" pass through unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string hex(text.substr(i + 1, 2));
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                out += static_cast<char>(value);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool readAt(std::ifstream& in, std::uint64_t offset, unsigned char* into, std::size_t size) {
    // An earlier short read leaves the stream failed, and seekg would then do nothing.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

std::optional<std::string> inflateRaw(const std::vector<unsigned char>& packed, std::uint32_t size) {
    std::string out(size, '\0');
    z_stream stream{};
    // Negative window bits tell zlib to expect bare deflate data, as zip entries hold it, without
    // a zlib header and checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<unsigned char*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<unsigned char*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    // A stream that unpacks to more than size cannot reach its end in this buffer, and a shorter
    // one leaves total_out too small, so both are refused.
    const bool whole = status == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace

FetchResult readZipEntry(const fs::path& archive, std::string_view entryName) {
    const std::string where = archive.generic_string();
    std::ifstream in(archive, std::ios::binary);
    std::error_code ec;
    const auto fileSize = fs::file_size(archive, ec);
    if (!in || ec) return failure("cannot open archive " + where);
    if (fileSize < kEndOfDirectorySize) return failure("not a zip archive: " + where);

    // The end-of-directory record sits in the last 22 bytes plus an optional comment.
    const std::size_t tailSize =
        static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kEndOfDirectorySize + kMaxCommentSize));
    std::vector<unsigned char> tail(tailSize);
    if (!readAt(in, fileSize - tailSize, tail.data(), tailSize)) return failure("cannot read archive " + where);
    std::optional<std::size_t> endRecord;
    // Searches backwards from the last place a full record fits, so the signature nearest the end
    // wins. A 22-byte tail starts at 1 and tests index 0 alone; comparing before the decrement
    // ends the loop before a wrapped index is used.
    for (std::size_t i = tailSize - kEndOfDirectorySize + 1; i-- > 0;)
        if (readLe(&tail[i], 4) == kEndOfDirectorySignature) {
            endRecord = i;
            break;
        }
    if (!endRecord) return failure("not a zip archive: " + where);
    const unsigned char* end = &tail[*endRecord];
    const std::uint32_t directorySize = readLe(end + 12, 4);
    const std::uint32_t directoryOffset = readLe(end + 16, 4);
    // An offset of all ones means the real one is in a zip64 record, which is not read here. The
    // sum is taken in 64 bits so it cannot wrap, and it holds the directory's allocation below the
    // file's size.
    if (directoryOffset == 0xFFFFFFFF || static_cast<std::uint64_t>(directoryOffset) + directorySize > fileSize)
        return failure("unsupported or damaged zip directory in " + where);

    std::vector<unsigned char> directory(directorySize);
    if (!readAt(in, directoryOffset, directory.data(), directorySize)) return failure("cannot read archive " + where);
    for (std::size_t pos = 0; pos + 46 <= directory.size();) {
        const unsigned char* entry = &directory[pos];
        if (readLe(entry, 4) != kDirectoryEntrySignature) break;
        const std::uint32_t nameLength = readLe(entry + 28, 2);
        // Name, extra field and comment follow the fixed 46 bytes: lengths 10, 4 and 0 put the
        // next entry 60 bytes on.
        const std::size_t next = pos + 46 + nameLength + readLe(entry + 30, 2) + readLe(entry + 32, 2);
        // The name must lie inside the buffer before a view is made of it; a next past the end
        // simply stops the loop.
        if (pos + 46 + nameLength > directory.size()) break;
        const std::string_view name(reinterpret_cast<const char*>(entry + 46), nameLength);
        if (name != entryName) {
            pos = next;
            continue;
        }
        const std::uint32_t flags = readLe(entry + 8, 2);
        const std::uint32_t method = readLe(entry + 10, 2);
        const std::uint32_t crc = readLe(entry + 16, 4);
        // Sizes and checksum come from the directory because a local header may leave them zero
        // when they are written after the data.
        const std::uint32_t packedSize = readLe(entry + 20, 4);
        const std::uint32_t size = readLe(entry + 24, 4);
        const std::uint32_t localOffset = readLe(entry + 42, 4);
        if (flags & 1u) return failure("encrypted entry " + std::string(entryName) + " in " + where);
        if (size > kMaxEntrySize || packedSize > kMaxEntrySize) return failure("entry too large in " + where);

        std::array<unsigned char, 30> local{};
        if (!readAt(in, localOffset, local.data(), local.size()) || readLe(local.data(), 4) != kLocalHeaderSignature)
            return failure("damaged entry " + std::string(entryName) + " in " + where);
        // The local header carries its own name and extra lengths, and its extra field may differ
        // from the directory's, so the start of the data is worked out from these.
        const std::uint64_t dataOffset =
            static_cast<std::uint64_t>(localOffset) + 30 + readLe(&local[26], 2) + readLe(&local[28], 2);
        std::vector<unsigned char> packed(packedSize);
        if (!readAt(in, dataOffset, packed.data(), packed.size()))
            return failure("damaged entry " + std::string(entryName) + " in " + where);

        std::optional<std::string> bytes;
        if (method == 0 && packedSize == size)
            bytes = std::string(packed.begin(), packed.end());
        else if (method == 8)
            bytes = inflateRaw(packed, size);
        else
            return failure("unsupported compression of " + std::string(entryName) + " in " + where);
        if (!bytes) return failure("damaged entry " + std::string(entryName) + " in " + where);
        const auto* data = reinterpret_cast<const Bytef*>(bytes->data());
        // Taken over the unpacked bytes, so it also covers stored entries, which never pass
        // through inflateRaw.
        if (crc32(0L, data, static_cast<uInt>(bytes->size())) != crc)
            return failure("checksum mismatch of " + std::string(entryName) + " in " + where);
        return FetchResult{std::move(bytes), {}};
    }
    return failure("no entry " + std::string(entryName) + " in " + where);
}

FetchResult fetchPackagedUrl(std::string_view url) {
    if (url.starts_with(kJarScheme)) {
        const std::string_view rest = url.substr(kJarScheme.size());
        // Splits at the first "!/": /data/base.zip!/img/a.png gives the archive /data/base.zip and
        // the entry img/a.png, with no leading slash, as zip names are written.
        const std::size_t bang = rest.find("!/");
        if (bang == std::string_view::npos) return failure("no \"!/\" entry in " + std::string(url));
        return readZipEntry(percentDecoded(rest.substr(0, bang)), rest.substr(bang + 2));
    }
    if (url.starts_with(kFileScheme)) {
        const fs::path file = percentDecoded(url.substr(kFileScheme.size()));
        if (auto bytes = readFile(file)) return FetchResult{std::move(bytes), {}};
        return failure("cannot read " + file.generic_string());
    }
    return failure("not a packaged-data URL: " + std::string(url));
}

}  // namespace engine
