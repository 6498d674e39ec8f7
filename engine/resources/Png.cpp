/*
 * Turns RGBA images into PNG bytes, PNG bytes back into RGBA images, and scales images down by
 * averaging. Encoding and decoding share one layout: the signature, then chunks made of a length,
 * a type, data and a checksum. encodePng compresses filtered rows into a single IDAT chunk, while
 * decodePng collects the data of every IDAT before it inflates, undoes the row filters and widens
 * the pixels to four channels. No state is kept between calls.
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

// PNG numbers are big-endian, so the top byte goes first: 300 is written as 0, 0, 1, 44.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t readU32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The length counts only the data, but the checksum covers the type and the data, so start is
// taken after the length is written and the CRC runs over size + 4 bytes.
void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t size) {
    putU32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
    putU32(out, static_cast<std::uint32_t>(crc));
}

// Picks the neighbour (a left, b above, c above left) nearest to a + b - c. With a=10, b=20, c=12
// the estimate is 18, the distances are 8, 2 and 6, and b wins. Ties must go to a, then b, then c,
// or the rows no longer match what other PNG tools wrote.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Lets each check in decodePng leave in one statement; error may be null when the caller does not
// want the reason.
std::optional<RgbaImage> refuse(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const RgbaImage& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> out(kSignature, kSignature + 8);
    std::uint8_t header[13] = {};
    // Width fills bytes 0 to 3 and height bytes 4 to 7, high byte first. Bytes 10 to 12 stay zero:
    // deflate, the standard filter set, no interlacing.
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(image.width) >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(image.height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits a channel
    header[9] = 6;  // RGBA
    putChunk(out, "IHDR", header, sizeof header);

    // Each row filtered with "Up" (the difference to the row above): flat
    // areas become runs of zeros that deflate packs tightly.
    z_stream z{};
    deflateInit(&z, kCompressionLevel);
    // Each row carries one extra leading byte for its filter number. deflateBound needs the
    // initialised stream, and its bound matters because the loop below never supplies more output
    // space.
    std::vector<std::uint8_t> row(stride + 1),
        packed(deflateBound(&z, static_cast<uLong>((stride + 1) * image.height)));
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* cur = image.pixels.data() + static_cast<std::size_t>(y) * stride;
        // The first row has nothing above it and is stored as is (filter 0); later rows use filter
        // 2, whose differences wrap modulo 256 and are undone by the same wrap in decodePng.
        row[0] = y == 0 ? 0 : 2;
        if (y == 0) {
            std::memcpy(row.data() + 1, cur, stride);
        } else {
            const std::uint8_t* up = cur - stride;
            for (std::size_t i = 0; i < stride; ++i) row[i + 1] = static_cast<std::uint8_t>(cur[i] - up[i]);
        }
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        deflate(&z, Z_NO_FLUSH);
    }
    z.next_in = nullptr;
    z.avail_in = 0;
    // deflate may still hold input back, so total_out is the final size only after Z_FINISH.
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    putChunk(out, "IDAT", packed.data(), packed.size());
    putChunk(out, "IEND", nullptr, 0);
    return out;
}

std::optional<RgbaImage> decodePng(const std::vector<std::uint8_t>& file, std::string* error) {
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return refuse(error, "not a PNG file");
    std::size_t at = 8;
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> packed;
    bool ended = false;
    // Twelve bytes are the smallest chunk: length, type and checksum with no data. This also keeps
    // the subtraction in the next check from going below zero.
    while (at + 12 <= file.size()) {
        const std::uint32_t size = readU32(&file[at]);
        if (size > file.size() - at - 12) return refuse(error, "a chunk runs past the end of the file");
        const std::uint8_t* type = &file[at + 4];
        const std::uint8_t* data = type + 4;
        // The checksum is tested before any of the chunk's content is used.
        if (crc32(0, type, size + 4) != readU32(data + size)) return refuse(error, "a damaged chunk (bad checksum)");
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (size != 13) return refuse(error, "a damaged header");
            width = static_cast<int>(readU32(data));
            height = static_cast<int>(readU32(data + 4));
            const int depth = data[8], colour = data[9], interlace = data[12];
            // Zero marks colour types that are not read, such as palettes. Since an accepted
            // header leaves channels above zero, the same value later tells whether a header was
            // seen.
            channels = colour == 0 ? 1 : colour == 4 ? 2 : colour == 2 ? 3 : colour == 6 ? 4 : 0;
            if (depth != 8 || channels == 0 || interlace != 0)
                return refuse(error, "only 8-bit grey, RGB or RGBA pictures without interlacing are read");
            // A size of 2^31 or more turns negative in the cast and is refused here too. The upper
            // limit also bounds the buffers allocated from these numbers.
            if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
                return refuse(error, "an impossible picture size");
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // A picture may be split over several IDAT chunks; together they form one zlib stream,
            // so they are joined before inflating.
            packed.insert(packed.end(), data, data + size);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
            break;
        }
        // Chunks of other types are stepped over once their checksum matches. A header with 13
        // data bytes moves at from 8 to 33.
        at += 12 + size;
    }
    if (channels == 0) return refuse(error, "no header");
    if (!ended) return refuse(error, "the file is cut short");

    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The inflated size must match exactly: too much data fails in uncompress, too little leaves
    // rawSize smaller than the buffer.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return refuse(error, "the picture data is damaged");

    RgbaImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    // Filters work on reconstructed bytes, so the previous finished row is kept. It starts as
    // zeros, which is what the format prescribes above the first row.
    std::vector<std::uint8_t> previous(stride, 0), current(stride);
    const std::size_t bpp = static_cast<std::size_t>(channels);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* line = raw.data() + static_cast<std::size_t>(y) * (stride + 1);
        const std::uint8_t filter = line[0];
        if (filter > 4) return refuse(error, "an unknown row filter");
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours are one whole pixel apart, not one byte, and count as zero left of the
            // row's edge.
            const int a = i >= bpp ? current[i - bpp] : 0, b = previous[i], c = i >= bpp ? previous[i - bpp] : 0;
            const int predictor = filter == 0   ? 0
                                  : filter == 1 ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                                : paeth(a, b, c);
            // The sum wraps modulo 256: a stored 250 with a predictor of 10 gives 4.
            current[i] = static_cast<std::uint8_t>(line[i + 1] + predictor);
        }
        std::uint8_t* out = image.pixels.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = current.data() + static_cast<std::size_t>(x) * bpp;
            std::uint8_t* q = out + static_cast<std::size_t>(x) * 4;
            // Grey is copied into red, green and blue; formats without alpha become opaque.
            if (channels <= 2) {
                q[0] = q[1] = q[2] = p[0];
                q[3] = channels == 2 ? p[1] : 255;
            } else {
                q[0] = p[0], q[1] = p[1], q[2] = p[2];
                q[3] = channels == 4 ? p[3] : 255;
            }
        }
        // The finished row becomes the one above. The old bytes left in current do no harm, as
        // each is overwritten before it is read.
        std::swap(previous, current);
    }
    return image;
}

RgbaImage shrinkToFit(const RgbaImage& image, int maxWidth, int maxHeight) {
    if (image.width <= maxWidth && image.height <= maxHeight) return image;
    // Keeps zero sizes out of the divisions below.
    if (image.width <= 0 || image.height <= 0 || maxWidth <= 0 || maxHeight <= 0) return {};
    // The smaller ratio keeps the proportions and fits both limits: 800x400 into 200x200 gives
    // 0.25, so 200x100.
    const double scale =
        std::min(static_cast<double>(maxWidth) / image.width, static_cast<double>(maxHeight) / image.height);
    // A very thin image would round down to nothing: 1000x2 into 100x100 gives a height of 0.2,
    // raised to 1.
    const int w = std::max(1, static_cast<int>(image.width * scale)),
              h = std::max(1, static_cast<int>(image.height * scale));
    RgbaImage out{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        // Source rows y0 up to but not including y1 feed output row y. Five rows shrunk to two
        // split into 0-1 and 2-4, with no gap or overlap.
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
