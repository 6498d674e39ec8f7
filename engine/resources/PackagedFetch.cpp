/*
 * Reads files out of zip archives and serves jar: and file: URLs from them or from plain files.
 * The ZipArchive constructor finds the end record at the file's tail, follows it to the directory
 * and loads the entries; read() then uses an entry to locate, unpack and verify its bytes. One
 * open stream is shared by these steps, each of which seeks before reading. Failures come back as
 * text, in error_ or in the FetchResult.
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

// Builds the number from the last byte down, so the host's own byte order doesn't matter: 50 4b 05
// 06 becomes 0x06054b50. At most 4 bytes fit.
std::uint32_t readLe(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// "%20" and friends, as a URL carries them.
std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "a%20b" becomes "a b", while a percent sign without two characters after it, as in
        // "100%", is kept as it stands.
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
    // A short read leaves the stream in a failed state, which would make the next seek fail as
    // well.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(size));
    // Anything less than the full size counts as failure, so callers never work on a half-filled
    // buffer.
    return static_cast<std::size_t>(in.gcount()) == size;
}

std::optional<std::string> inflateRaw(const std::vector<unsigned char>& packed, std::uint32_t size) {
    // The output has exactly the size the directory declares; inflate can't write beyond it, and a
    // longer stream never reaches its end.
    std::string out(size, '\0');
    z_stream stream{};
    // Negative window bits select raw deflate data, which is how zip entries are stored, without
    // zlib's header and trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<unsigned char*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<unsigned char*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    // Both tests are needed: the stream must have ended, and it must have filled the declared size
    // exactly.
    const bool whole = status == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace

struct ZipArchive::Stream {
    std::ifstream in;
};

// Reports trouble through error_ and returns early; open_ is set only at the very end, once the
// directory has been read.
ZipArchive::ZipArchive(fs::path archive) : where_(archive.generic_string()), stream_(std::make_unique<Stream>()) {
    std::ifstream& in = stream_->in;
    in.open(archive, std::ios::binary);
    std::error_code ec;
    const auto fileSize = fs::file_size(archive, ec);
    if (!in || ec) {
        error_ = "cannot open archive " + where_;
        return;
    }
    // Also guards the subtraction of the record size from the tail size further down, which would
    // wrap around for a smaller file.
    if (fileSize < kEndOfDirectorySize) {
        error_ = "not a zip archive: " + where_;
        return;
    }
    // The end-of-directory record sits in the last 22 bytes plus an optional comment.
    const std::size_t tailSize =
        static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kEndOfDirectorySize + kMaxCommentSize));
    // For a file of 100000 bytes the tail is 22 + 65535 = 65557 bytes, starting at offset 34443.
    std::vector<unsigned char> tail(tailSize);
    if (!readAt(in, fileSize - tailSize, tail.data(), tailSize)) {
        error_ = "cannot read archive " + where_;
        return;
    }
    std::optional<std::size_t> endRecord;
    // Searches backwards, so the signature nearest the file's end wins. Testing before
    // decrementing lets the unsigned index reach 0 without wrapping.
    for (std::size_t i = tailSize - kEndOfDirectorySize + 1; i-- > 0;)
        if (readLe(&tail[i], 4) == kEndOfDirectorySignature) {
            endRecord = i;
            break;
        }
    if (!endRecord) {
        error_ = "not a zip archive: " + where_;
        return;
    }
    const unsigned char* end = &tail[*endRecord];
    const std::uint32_t directorySize = readLe(end + 12, 4);
    const std::uint32_t directoryOffset = readLe(end + 16, 4);
    // All ones is the mark zip64 archives put here, which this reader doesn't support. The sum is
    // made in 64 bits, as it could wrap in 32 and pass the test.
    if (directoryOffset == 0xFFFFFFFF || static_cast<std::uint64_t>(directoryOffset) + directorySize > fileSize) {
        error_ = "unsupported or damaged zip directory in " + where_;
        return;
    }
    std::vector<unsigned char> directory(directorySize);
    if (!readAt(in, directoryOffset, directory.data(), directorySize)) {
        error_ = "cannot read archive " + where_;
        return;
    }
    // Each directory entry has 46 fixed bytes before its name. A wrong signature or a name running
    // past the end stops the walk, but the entries found so far are kept and the archive still
    // opens.
    for (std::size_t pos = 0; pos + 46 <= directory.size();) {
        const unsigned char* entry = &directory[pos];
        if (readLe(entry, 4) != kDirectoryEntrySignature) break;
        const std::uint32_t nameLength = readLe(entry + 28, 2);
        if (pos + 46 + nameLength > directory.size()) break;
        ZipEntry e;
        e.name.assign(reinterpret_cast<const char*>(entry + 46), nameLength);
        e.flags = readLe(entry + 8, 2);
        e.method = readLe(entry + 10, 2);
        e.crc = readLe(entry + 16, 4);
        e.packedSize = readLe(entry + 20, 4);
        e.size = readLe(entry + 24, 4);
        e.localOffset = readLe(entry + 42, 4);
        entries_.push_back(std::move(e));
        // Steps over the name, the extra field and the comment: lengths of 10, 4 and 0 move on by
        // 60 bytes.
        pos += 46 + nameLength + readLe(entry + 30, 2) + readLe(entry + 32, 2);
    }
    open_ = true;
}

// Defined here because the unique_ptr can only destroy a Stream whose full type is known.
ZipArchive::~ZipArchive() = default;
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;

// Names are compared exactly, and the first of any duplicates wins. The pointer refers to the
// archive's own list, so it must not outlive the archive.
const ZipEntry* ZipArchive::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// The entry must come from this same archive, as its offset is used on this file. Each call moves
// the shared stream, so calls must not overlap.
FetchResult ZipArchive::read(const ZipEntry& e) {
    if (!open_) return failure(error_);
    std::ifstream& in = stream_->in;
    if (e.flags & 1u) return failure("encrypted entry " + e.name + " in " + where_);
    // Comes before the buffers are allocated, since both sizes are taken from the file.
    if (e.size > kMaxEntrySize || e.packedSize > kMaxEntrySize) return failure("entry too large in " + where_);
    std::array<unsigned char, 30> local{};
    if (!readAt(in, e.localOffset, local.data(), local.size()) || readLe(local.data(), 4) != kLocalHeaderSignature)
        return failure("damaged entry " + e.name + " in " + where_);
    // The local header has its own name and extra lengths, which may differ from the directory's,
    // so the data's start is worked out from these: offset 100 with lengths 10 and 2 gives 142.
    const std::uint64_t dataOffset =
        static_cast<std::uint64_t>(e.localOffset) + 30 + readLe(&local[26], 2) + readLe(&local[28], 2);
    std::vector<unsigned char> packed(e.packedSize);
    if (!readAt(in, dataOffset, packed.data(), packed.size()))
        return failure("damaged entry " + e.name + " in " + where_);

    std::optional<std::string> bytes;
    if (e.method == 0 && e.packedSize == e.size)
        bytes = std::string(packed.begin(), packed.end());
    else if (e.method == 8)
        bytes = inflateRaw(packed, e.size);
    else
        return failure("unsupported compression of " + e.name + " in " + where_);
    if (!bytes) return failure("damaged entry " + e.name + " in " + where_);
    const auto* data = reinterpret_cast<const Bytef*>(bytes->data());
    // The checksum covers the unpacked bytes, so it catches damage in stored and deflated entries
    // alike.
    if (crc32(0L, data, static_cast<uInt>(bytes->size())) != e.crc)
        return failure("checksum mismatch of " + e.name + " in " + where_);
    return FetchResult{std::move(bytes), {}};
}

FetchResult readZipEntry(const fs::path& archive, std::string_view entryName) {
    // Opens the archive and reads its directory on each call; for many entries, one ZipArchive
    // kept open saves that work.
    ZipArchive zip(archive);
    if (!zip.open()) return failure(zip.error());
    if (const ZipEntry* e = zip.find(entryName)) return zip.read(*e);
    return failure("no entry " + std::string(entryName) + " in " + archive.generic_string());
}

FetchResult fetchPackagedUrl(std::string_view url) {
    if (url.starts_with(kJarScheme)) {
        const std::string_view rest = url.substr(kJarScheme.size());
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
