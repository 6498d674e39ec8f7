#include "engine/backend/sdl/EmojiFont.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine::sdl {

// FreeType's colour pixels are bytes B, G, R, A: ARGB8888 words on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

namespace {
constexpr char32_t kEmojiStyle = 0xFE0F;  // asks for the colour look, which this font always has
constexpr FT_UInt kScalableSize = 109;

// FreeType reads the file through SDL: a glyph's few kilobytes are read into a
// buffer and let go, where a mapped file would keep every page it touched resident.
unsigned long readFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    auto* file = static_cast<SDL_RWops*>(stream->descriptor.pointer);
    const bool seeked = SDL_RWseek(file, static_cast<Sint64>(offset), RW_SEEK_SET) >= 0;
    if (count == 0) return seeked ? 0 : 1;  // a seek: zero means done
    return seeked ? static_cast<unsigned long>(SDL_RWread(file, buffer, 1, count)) : 0;
}

void closeFile(FT_Stream stream) {
    SDL_RWclose(static_cast<SDL_RWops*>(stream->descriptor.pointer));
}
}  // namespace

std::vector<char32_t> codePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) break;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 2) return out;
            c = c << 6 | (next & 0x3F);
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

EmojiFont::EmojiFont(const std::filesystem::path& file) : file_(file) {
    if (file.empty() || FT_Init_FreeType(&library_) != 0) return;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    const Sint64 size = rw ? SDL_RWsize(rw) : -1;
    if (size <= 0) {
        if (rw) SDL_RWclose(rw);
        return;
    }
    stream_ = std::make_unique<FT_StreamRec_>();
    stream_->size = static_cast<unsigned long>(size);
    stream_->descriptor.pointer = rw;
    stream_->read = readFile;
    stream_->close = closeFile;  // FreeType closes the file with the face, or when opening fails
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream_.get();
    if (FT_Open_Face(library_, &args, 0, &face_) != 0) {
        face_ = nullptr;
        return;
    }
    // A bitmap font has its sizes as strikes: Noto Color Emoji has one, 109 pixels.
    // A scalable colour font is set to that size too.
    if (face_->num_fixed_sizes > 0)
        FT_Select_Size(face_, 0);
    else
        FT_Set_Pixel_Sizes(face_, 0, kScalableSize);
    ascent_ = static_cast<int>(face_->size->metrics.ascender >> 6);
    height_ = static_cast<int>(face_->size->metrics.height >> 6);
    if (height_ <= 0) {
        FT_Done_Face(face_);
        face_ = nullptr;
    }
}

EmojiFont::~EmojiFont() {
    if (shaper_) hb_font_destroy(shaper_);
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

std::vector<unsigned> EmojiFont::glyphs(const std::vector<char32_t>& text) {
    const bool single = text.size() == 1 || (text.size() == 2 && text[1] == kEmojiStyle);
    if (single) {
        if (unsigned g = FT_Get_Char_Index(face_, text[0])) return {g};
        return {};
    }
    if (!shaper_) {
        // HarfBuzz maps the file: only the pages of the shaping tables it reads stay resident (0.1-0.2 MB).
        hb_blob_t* blob = hb_blob_create_from_file(file_.c_str());
        hb_face_t* face = hb_face_create(blob, 0);
        shaper_ = hb_font_create(face);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
    hb_buffer_t* buffer = hb_buffer_create();
    for (char32_t c : text) hb_buffer_add(buffer, c, 0);
    hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper_, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* at = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<unsigned> out;
    // Marks that draw nothing (a joiner, a style selector) shape to no-width glyphs.
    for (unsigned i = 0; i < count; ++i)
        if (at[i].x_advance != 0 || i == 0) out.push_back(info[i].codepoint);
    hb_buffer_destroy(buffer);
    if (std::find(out.begin(), out.end(), 0u) != out.end()) return {};
    return out;
}

bool EmojiFont::render(const std::string& utf8, ArgbImage& out) {
    out = {};
    if (!face_) return false;
    const std::vector<char32_t> text = codePoints(utf8);
    if (text.empty()) return false;
    const std::vector<unsigned> ids = glyphs(text);
    if (ids.empty()) return false;
    // First the line's width (a lone glyph is loaded once: its width comes with its pixels).
    int width = 0;
    for (unsigned id : ids) {
        const int flags = ids.size() == 1 ? FT_LOAD_COLOR : FT_LOAD_COLOR | FT_LOAD_BITMAP_METRICS_ONLY;
        if (FT_Load_Glyph(face_, id, flags) != 0) return false;
        width += static_cast<int>(face_->glyph->advance.x >> 6);
    }
    if (width <= 0) return false;
    out.width = width;
    out.height = height_;
    out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height_), 0);
    int pen = 0;
    for (unsigned id : ids) {
        if (ids.size() > 1 && FT_Load_Glyph(face_, id, FT_LOAD_COLOR) != 0) return false;
        const FT_GlyphSlot g = face_->glyph;
        // Outlines (a scalable font's layers) become colour pixels when rendered.
        if (g->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0) return false;
        const FT_Bitmap& b = g->bitmap;
        // Colour pixels are copied as they are: SDL_ttf hands them on unchanged, and the
        // pictures everyone has seen are those. A plain glyph is white in its coverage.
        const bool colour = b.pixel_mode == FT_PIXEL_MODE_BGRA;
        if (colour || b.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const int left = pen + g->bitmap_left, top = ascent_ - g->bitmap_top;
            for (int y = 0; y < static_cast<int>(b.rows); ++y) {
                const int ty = top + y;
                if (ty < 0 || ty >= height_) continue;
                const int x0 = std::max(0, -left), x1 = std::min(static_cast<int>(b.width), width - left);
                const unsigned char* from = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
                const auto at = [&](int x) { return static_cast<std::size_t>(ty * width + left + x); };
                if (colour && x1 > x0)
                    std::memcpy(&out.pixels[at(x0)], from + x0 * 4, static_cast<std::size_t>(x1 - x0) * 4);
                else
                    for (int x = x0; x < x1; ++x) out.pixels[at(x)] = std::uint32_t{from[x]} << 24 | 0xFFFFFF;
            }
        }
        pen += static_cast<int>(g->advance.x >> 6);
    }
    return true;
}

}  // namespace engine::sdl
