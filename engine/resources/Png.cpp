/*
 * Writes and reads PNG files through zlib, passing pixels along a row at a time. Encoding pulls
 * rows from a callback, filters each against the one above, deflates it and wraps the result in
 * checksummed chunks. Decoding goes the other way: readParts checks the chunks and joins the
 * compressed data, then eachRow inflates and unfilters it and hands RGBA rows to a sink. That sink
 * either copies them into a full image or sums them into a smaller one. A refused file gives an
 * empty result, with the reason passed through refuse.
 */
#include "engine/resources/Png.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Painting is mostly flat colour: fast compression already packs it well.
constexpr int kCompressionLevel = 3;

// Appends the most significant byte first, the order PNG uses for its numbers: 258 becomes 00 00
// 01 02.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The inverse of putU32. The bytes are widened before shifting, so a first byte of 0x80 or more
// does not shift into the sign bit of an int.
std::uint32_t readU32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Appends one chunk: length, type, data, checksum. The length counts the data alone, but the
// checksum also covers the four type bytes, hence size + 4 from `start`. `data` may be null when
// size is 0, as for IEND.
void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t size) {
    putU32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
    putU32(out, static_cast<std::uint32_t>(crc));
}

// PNG's Paeth predictor: whichever of left (a), above (b) and upper left (c) lies nearest to a + b
// - c. With a = 10, b = 20, c = 10 the estimate is 20, so b is returned. Ties go to a, then b,
// then c; another order would decode some pixels differently from how they were encoded.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Callers may pass no error string. Returning void lets a caller write `return refuse(...), value`
// through the comma operator.
void refuse(std::string* error, const std::string& why) {
    if (error) *error = why;
}

}  // namespace

// Wraps the image as a row source for the other overload. The lambda refers to `image` and
// `stride`, which is enough because it is called only while that overload runs. The pixels must
// hold height rows of width x 4 bytes with no padding.
std::vector<std::uint8_t> encodePng(const RgbaImage& image) {
    const std::size_t stride = static_cast<std::size_t>(std::max(0, image.width)) * 4;
    return encodePng(RgbaRows{image.width, image.height, [&](int y, std::uint8_t* out) {
                                  std::memcpy(out, image.pixels.data() + static_cast<std::size_t>(y) * stride, stride);
                              }});
}

std::vector<std::uint8_t> encodePng(const RgbaRows& rows) {
    const std::size_t stride = static_cast<std::size_t>(std::max(0, rows.width)) * 4;
    std::vector<std::uint8_t> out(kSignature, kSignature + 8);
    std::uint8_t header[13] = {};
    // Width goes to bytes 0 to 3 and height to bytes 4 to 7, high byte first. Bytes 10 to 12 keep
    // their zeros; the last of them says the picture is not interlaced, which readHeader insists
    // on.
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(rows.width) >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(rows.height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits a channel
    header[9] = 6;  // RGBA
    putChunk(out, "IHDR", header, sizeof header);

    // Each row filtered with "Up" (the difference to the row above): flat
    // areas become runs of zeros that deflate packs tightly. The packed data
    // grows as deflate makes it, not as a buffer of the image's size.
    z_stream z{};
    deflateInit(&z, kCompressionLevel);
    std::vector<std::uint8_t> packed, piece(64 * 1024);
    // Feeds the current input to deflate and moves the output on in 64 KB pieces. A completely
    // filled piece means more output may be waiting, so it goes round again. When finishing, it
    // also repeats until deflate stops answering Z_OK, because the stream's end may need several
    // calls.
    auto pack = [&](int flush) {
        int result = Z_OK;
        do {
            z.next_out = piece.data();
            z.avail_out = static_cast<uInt>(piece.size());
            result = deflate(&z, flush);
            packed.insert(packed.end(), piece.data(), piece.data() + (piece.size() - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && result == Z_OK));
    };
    // `filtered` has one byte more than a row: the filter number that PNG puts before each row's
    // data.
    std::vector<std::uint8_t> up(stride), cur(stride), filtered(stride + 1);
    for (int y = 0; y < rows.height; ++y) {
        rows.row(y, cur.data());
        // The first row has nothing above it and is stored as it is (filter 0); later rows use
        // filter 2, "Up". The differences wrap at 256: 3 below a 5 is stored as 254, and the
        // decoder gets 254 + 5 = 259, which is 3 again in a byte.
        filtered[0] = y == 0 ? 0 : 2;
        if (y == 0)
            std::memcpy(filtered.data() + 1, cur.data(), stride);
        else
            for (std::size_t i = 0; i < stride; ++i) filtered[i + 1] = static_cast<std::uint8_t>(cur[i] - up[i]);
        // Keeps the unfiltered row as the "above" of the next one. The old buffer becomes `cur`
        // and is overwritten by the next call of rows.row, so that callback must write the whole
        // row.
        up.swap(cur);
        // zlib reads straight from `filtered`, which the next row reuses. That works because pack
        // returns only once deflate has had output room to spare, and so has taken in all the
        // input.
        z.next_in = filtered.data();
        z.avail_in = static_cast<uInt>(filtered.size());
        pack(Z_NO_FLUSH);
    }
    // No input is left, but deflate still holds back data; finishing writes that out together with
    // the stream's end and checksum.
    z.next_in = nullptr;
    z.avail_in = 0;
    pack(Z_FINISH);
    deflateEnd(&z);
    putChunk(out, "IDAT", packed.data(), packed.size());
    putChunk(out, "IEND", nullptr, 0);
    return out;
}

namespace {

// A file's header and its compressed picture data, checked chunk by chunk.
struct PngParts {
    // channels stays 0 until a header has been read, which is how readParts notices that a file
    // has none.
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> packed;
};

// `data` must point at the 13 bytes of an IHDR chunk whose checksum has already been compared, as
// both callers do.
bool readHeader(const std::uint8_t* data, PngParts& parts, std::string* error) {
    parts.width = static_cast<int>(readU32(data));
    parts.height = static_cast<int>(readU32(data + 4));
    const int depth = data[8], colour = data[9], interlace = data[12];
    // Maps PNG's colour types to bytes per pixel: 0 grey, 4 grey with alpha, 2 RGB, 6 RGBA.
    // Others, such as palette pictures (3), give 0 and are refused below.
    parts.channels = colour == 0 ? 1 : colour == 4 ? 2 : colour == 2 ? 3 : colour == 6 ? 4 : 0;
    if (depth != 8 || parts.channels == 0 || interlace != 0) {
        refuse(error, "only 8-bit grey, RGB or RGBA pictures without interlacing are read");
        return false;
    }
    // A stored side of 2^31 or more turns negative in the conversion to int and is caught by the
    // <= 0 test.
    if (parts.width <= 0 || parts.height <= 0 || parts.width > kMaxPngSide || parts.height > kMaxPngSide) {
        refuse(error, "an impossible picture size");
        return false;
    }
    return true;
}

std::optional<PngParts> readParts(const std::vector<std::uint8_t>& file, std::string* error) {
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
        refuse(error, "not a PNG file");
        return std::nullopt;
    }
    PngParts parts;
    std::size_t at = 8;
    bool ended = false;
    // 12 is the smallest chunk: length, type and checksum around no data. The condition also keeps
    // the subtraction in the size check below from wrapping under zero.
    while (at + 12 <= file.size()) {
        const std::uint32_t size = readU32(&file[at]);
        if (size > file.size() - at - 12) return refuse(error, "a chunk runs past the end of the file"), std::nullopt;
        const std::uint8_t* type = &file[at + 4];
        const std::uint8_t* data = type + 4;
        if (crc32(0, type, size + 4) != readU32(data + size))
            return refuse(error, "a damaged chunk (bad checksum)"), std::nullopt;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (size != 13) return refuse(error, "a damaged header"), std::nullopt;
            if (!readHeader(data, parts, error)) return std::nullopt;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // A picture may be split over several IDAT chunks at arbitrary points. Joined in file
            // order they form one zlib stream.
            parts.packed.insert(parts.packed.end(), data, data + size);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
            break;
        }
        // Chunks of other types are skipped, but only after their checksum has matched.
        at += 12 + size;
    }
    if (parts.channels == 0) return refuse(error, "no header"), std::nullopt;
    if (!ended) return refuse(error, "the file is cut short"), std::nullopt;
    return parts;
}

// Inflates and unfilters the picture a row at a time, handing each row to
// `row` as RGBA: only a few rows are ever held, whatever the picture's size.
template <class RowSink>
bool eachRow(const PngParts& parts, RowSink&& row, std::string* error) {
    const std::size_t bpp = static_cast<std::size_t>(parts.channels);
    const std::size_t stride = static_cast<std::size_t>(parts.width) * bpp;
    // `line` takes the filter number and the filtered bytes as inflated. `previous` starts as
    // zeros because PNG treats the row above the first one as zero.
    std::vector<std::uint8_t> line(stride + 1), previous(stride, 0), current(stride),
        rgba(static_cast<std::size_t>(parts.width) * 4);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return refuse(error, "out of memory"), false;
    // Frees zlib's state on each way out, including the early returns below. It is declared only
    // after inflateInit has succeeded.
    struct End {
        z_stream& z;
        ~End() { inflateEnd(&z); }
    } end{z};
    z.next_in = const_cast<Bytef*>(parts.packed.data());
    z.avail_in = static_cast<uInt>(parts.packed.size());
    bool ended = false;
    for (int y = 0; y < parts.height; ++y) {
        z.next_out = line.data();
        z.avail_out = static_cast<uInt>(line.size());
        // One inflate call may stop before the row is full, so it repeats. The stream may end
        // exactly with the last row, but a row still short after the end means the file holds
        // fewer rows than its header says.
        while (z.avail_out > 0 && !ended) {
            const int result = inflate(&z, Z_NO_FLUSH);
            if (result == Z_STREAM_END)
                ended = true;
            else if (result != Z_OK)
                return refuse(error, "the picture data is damaged"), false;
        }
        if (z.avail_out > 0) return refuse(error, "the picture data is damaged"), false;
        const std::uint8_t filter = line[0];
        if (filter > 4) return refuse(error, "an unknown row filter"), false;
        for (std::size_t i = 0; i < stride; ++i) {
            // `a`, `b` and `c` are the decoded bytes to the left, above and upper left, one whole
            // pixel back rather than one byte. `current` must therefore be filled from left to
            // right; pixels beyond the left edge count as 0.
            const int a = i >= bpp ? current[i - bpp] : 0, b = previous[i], c = i >= bpp ? previous[i - bpp] : 0;
            const int predictor = filter == 0   ? 0
                                  : filter == 1 ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                                : paeth(a, b, c);
            // The sum is cut to a byte, undoing the wrap of the encoder's subtraction. The average
            // in filter 3 is taken in int, so 200 and 100 give 150 without overflow.
            current[i] = static_cast<std::uint8_t>(line[i + 1] + predictor);
        }
        for (int x = 0; x < parts.width; ++x) {
            const std::uint8_t* p = current.data() + static_cast<std::size_t>(x) * bpp;
            std::uint8_t* q = rgba.data() + static_cast<std::size_t>(x) * 4;
            // Grey is repeated into all three colours; pictures without an alpha channel become
            // fully opaque.
            if (bpp <= 2) {
                q[0] = q[1] = q[2] = p[0];
                q[3] = bpp == 2 ? p[1] : 255;
            } else {
                q[0] = p[0], q[1] = p[1], q[2] = p[2];
                q[3] = bpp == 4 ? p[3] : 255;
            }
        }
        row(y, rgba.data());
        // After the sink has seen the row, it becomes the row above. The stale bytes now in
        // `current` are harmless, since each is overwritten before it is read as a left neighbour.
        std::swap(previous, current);
    }
    // Exactly the rows the header promised: no more data after them.
    if (!ended) {
        // inflate can fill the last row before it has reached the stream's end. With room for a
        // single byte, it must now report the end and leave that byte unused; this also makes zlib
        // compare the stream's checksum.
        std::uint8_t extra = 0;
        z.next_out = &extra;
        z.avail_out = 1;
        if (inflate(&z, Z_NO_FLUSH) != Z_STREAM_END || z.avail_out != 1)
            return refuse(error, "the picture data is damaged"), false;
    }
    return true;
}

// Each output pixel's band of source pixels along one side, as shrinkToFit takes it.
std::vector<int> bandOf(int source, int target) {
    std::vector<int> band(static_cast<std::size_t>(source));
    for (int t = 0; t < target; ++t) {
        // For source 5 and target 2 the bands are 0 to 1 and 2 to 4, giving 0, 0, 1, 1, 1. Each
        // band starts where the one before it ends, so with target no larger than source every
        // source pixel has one band.
        const int from = t * source / target, to = std::max(from + 1, (t + 1) * source / target);
        for (int s = from; s < to && s < source; ++s) band[static_cast<std::size_t>(s)] = t;
    }
    return band;
}

// The size shrinkToFit gives a picture that does not fit.
glm::ivec2 shrunkSize(int width, int height, int maxWidth, int maxHeight) {
    // The tighter side sets the scale for both, keeping the proportions: 400 x 200 into 100 x 100
    // scales by 0.25 to 100 x 50. A very thin picture keeps at least one pixel per side.
    const double scale = std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

}  // namespace

std::optional<RgbaImage> decodePng(const std::vector<std::uint8_t>& file, std::string* error) {
    const std::optional<PngParts> parts = readParts(file, error);
    if (!parts) return std::nullopt;
    RgbaImage image{parts->width, parts->height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(parts->width) * parts->height * 4)};
    const std::size_t rowBytes = static_cast<std::size_t>(parts->width) * 4;
    // eachRow fills the image in place; if it fails halfway, the partly filled image is dropped.
    const bool read = eachRow(
        *parts,
        [&](int y, const std::uint8_t* rgba) {
            std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * rowBytes, rgba, rowBytes);
        },
        error);
    if (!read) return std::nullopt;
    return image;
}

std::optional<glm::ivec2> pngSize(const std::uint8_t* start, std::size_t size, std::string* error) {
    // The signature, then the header chunk: its length, "IHDR", 13 bytes, its checksum.
    if (size < 33 || std::memcmp(start, kSignature, 8) != 0) return refuse(error, "not a PNG file"), std::nullopt;
    if (readU32(start + 8) != 13 || std::memcmp(start + 12, "IHDR", 4) != 0)
        return refuse(error, "no header"), std::nullopt;
    // The checksum covers the type and data, 4 + 13 = 17 bytes from offset 12, and is itself
    // stored at offset 29.
    if (crc32(0, start + 12, 17) != readU32(start + 29)) return refuse(error, "a damaged header"), std::nullopt;
    PngParts parts;
    if (!readHeader(start + 16, parts, error)) return std::nullopt;
    return glm::ivec2(parts.width, parts.height);
}

std::optional<RgbaImage> decodePngShrunk(const std::vector<std::uint8_t>& file, int maxWidth, int maxHeight,
                                         std::string* error) {
    const std::optional<PngParts> parts = readParts(file, error);
    if (!parts) return std::nullopt;
    if (maxWidth <= 0 || maxHeight <= 0) return refuse(error, "no room for the picture"), std::nullopt;
    const bool fits = parts->width <= maxWidth && parts->height <= maxHeight;
    const glm::ivec2 size =
        fits ? glm::ivec2(parts->width, parts->height) : shrunkSize(parts->width, parts->height, maxWidth, maxHeight);
    // When the picture fits, source and target sizes are equal, so each band is one pixel wide and
    // the averaging below returns the pixels unchanged.
    const std::vector<int> column = bandOf(parts->width, size.x), row = bandOf(parts->height, size.y);
    std::vector<std::uint32_t> columnWidth(static_cast<std::size_t>(size.x), 0),
        rowHeight(static_cast<std::size_t>(size.y), 0);
    for (int c : column) ++columnWidth[static_cast<std::size_t>(c)];
    for (int r : row) ++rowHeight[static_cast<std::size_t>(r)];
    RgbaImage image{size.x, size.y, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4)};
    // One row of running sums is enough, as rows arrive from top to bottom. They are 64 bits wide
    // because one output pixel may cover 16384 x 16384 source pixels, whose sum can pass 32 bits.
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(size.x) * 4, 0);
    const bool read = eachRow(
        *parts,
        [&](int y, const std::uint8_t* rgba) {
            for (int x = 0; x < parts->width; ++x) {
                std::uint64_t* sum = &sums[static_cast<std::size_t>(column[static_cast<std::size_t>(x)]) * 4];
                const std::uint8_t* p = rgba + static_cast<std::size_t>(x) * 4;
                sum[0] += p[0], sum[1] += p[1], sum[2] += p[2], sum[3] += p[3];
            }
            const int out = row[static_cast<std::size_t>(y)];
            // The test for the final row comes first, so row[y + 1] is never read past the end.
            const bool lastOfBand = y + 1 == parts->height || row[static_cast<std::size_t>(y) + 1] != out;
            if (!lastOfBand) return;
            std::uint8_t* q = image.pixels.data() + static_cast<std::size_t>(out) * size.x * 4;
            for (int x = 0; x < size.x; ++x) {
                // The number of source pixels in this block, for example 3 columns x 2 rows = 6.
                // The division rounds down.
                const std::uint64_t n =
                    std::uint64_t{columnWidth[static_cast<std::size_t>(x)]} * rowHeight[static_cast<std::size_t>(out)];
                for (int c = 0; c < 4; ++c)
                    q[x * 4 + c] = static_cast<std::uint8_t>(sums[static_cast<std::size_t>(x) * 4 + c] / n);
            }
            // The next band starts from zero; without this it would include the rows above it.
            std::fill(sums.begin(), sums.end(), 0);
        },
        error);
    if (!read) return std::nullopt;
    return image;
}

RgbaImage shrinkToFit(const RgbaImage& image, int maxWidth, int maxHeight) {
    // An image that fits is returned before the limits are checked, so the empty result below is
    // for images that are too large for limits of zero or less, or have an empty side.
    if (image.width <= maxWidth && image.height <= maxHeight) return image;
    if (image.width <= 0 || image.height <= 0 || maxWidth <= 0 || maxHeight <= 0) return {};
    const glm::ivec2 size = shrunkSize(image.width, image.height, maxWidth, maxHeight);
    const int w = size.x, h = size.y;
    RgbaImage out{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        // The same bands as bandOf, worked out directly: y0 is included, y1 is not. Keep the two
        // in step, or decodePngShrunk and this function will give different pictures.
        const int y0 = y * image.height / h, y1 = std::max(y0 + 1, (y + 1) * image.height / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * image.width / w, x1 = std::max(x0 + 1, (x + 1) * image.width / w);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += image.pixels[(static_cast<std::size_t>(sy) * image.width + sx) * 4 + c];
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c)
                out.pixels[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>(sum[c] / n);
        }
    }
    return out;
}

}  // namespace engine
