#include "engine/backend/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine::sdl {

namespace {

using geometry::Triangles;

constexpr Color kInk = rgba8(40, 44, 72);  // letters drawn with no tint of their own

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

glm::vec2 sizeOf(const geometry::Quad& q) { return {glm::distance(q[0], q[3]), glm::distance(q[0], q[1])}; }

Color artColor(const ArtLook& look) { return look.color.value_or(colors::white); }

bool isWhite(const Color& c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

// Column (0 left, 1 centre, 2 right) and row (0 upper, 1 middle, 2 lower) of an anchor.
std::pair<int, int> cellOf(TextAnchor a) {
    int i = static_cast<int>(a);
    return {i % 3, i / 3};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, Engine& engine)
    : renderer_(renderer),
      engine_(engine),
      art_(engine),
      fonts_(engine.log(), textFontOf(engine)),
      texts_(renderer, fonts_),
      pictures_(renderer, engine.log(), emojiFontOf(engine), fonts_) {}

void SdlPainter::paint(const DrawList& list) {
    ++frame_;
    height_ = list.height;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Color& c = list.clearColor;
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& command : list.commands) {
        if (auto* p = std::get_if<DrawPicture>(&command))
            picture(*p);
        else if (auto* t = std::get_if<DrawText>(&command))
            text(*t);
        else if (auto* s = std::get_if<DrawShape>(&command))
            submit(s->triangles, pictures_.ink());
        else if (auto* k = std::get_if<DrawClip>(&command))
            clip(*k);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % 60 == 0) texts_.trim(frame_);
}

void SdlPainter::picture(const DrawPicture& p) {
    const glm::vec2 px = sizeOf(p.quad);
    if (px.x < 0.01f || px.y < 0.01f || p.color.a <= 0) return;
    auto finish = [&](Triangles t, glm::vec2 min, glm::vec2 max, SDL_Texture* texture) {
        if (p.fill) t = geometry::clipToFill(t, *p.fill);
        geometry::fitInto(t, min, max);
        geometry::mapToQuad(t, p.quad);
        submit(t, texture);
    };
    if (!p.sprite.valid()) {
        finish(geometry::roundedBox(px, p.cornerRadius, p.color), glm::vec2(0), glm::vec2(1), pictures_.ink());
        return;
    }
    const ArtLook entry = art_.lookup(p.sprite.name);
    const bool silhouette = p.sprite.silhouette;
    switch (entry.kind) {
        case ArtLook::Kind::Emoji:
            if (const PictureTexture* t = pictures_.emoji(entry.value, silhouette))
                textured(p, *t, p.color);
            else
                placeholder(p);
            return;
        case ArtLook::Kind::Letter:
            if (const PictureTexture* t = pictures_.letter(entry.value))
                textured(p, *t, silhouette || !isWhite(p.color) ? p.color : Color(glm::vec3(kInk), p.color.a));
            else
                placeholder(p);
            return;
        case ArtLook::Kind::Shape: {
            Color color = silhouette ? p.color : artColor(entry) * p.color;
            auto [min, max] = p.preserveAspect ? geometry::aspectFit(px, 1.0f) : std::pair{glm::vec2(0), glm::vec2(1)};
            finish(geometry::proceduralShape(entry.value, color, entry.count, (max - min) * px), min, max,
                   pictures_.ink());
            return;
        }
    }
}

void SdlPainter::textured(const DrawPicture& p, const PictureTexture& texture, Color color) {
    auto [min, max] = p.preserveAspect ? geometry::aspectFit(sizeOf(p.quad), texture.aspect())
                                       : std::pair{glm::vec2(0), glm::vec2(1)};
    Triangles t = geometry::subQuad(glm::vec2(0), glm::vec2(1), color, p.flipX);
    if (p.fill) t = geometry::clipToFill(t, *p.fill);
    geometry::fitInto(t, min, max);
    geometry::mapToQuad(t, p.quad);
    submit(t, texture.texture);
}

void SdlPainter::placeholder(const DrawPicture& p) {
    const ArtLook e = ArtBook::placeholder();
    const glm::vec2 px = sizeOf(p.quad);
    auto [min, max] = geometry::aspectFit(px, 1.0f);
    Triangles t = geometry::proceduralShape(e.value, artColor(e) * Color(1, 1, 1, p.color.a), 0, (max - min) * px);
    if (p.fill) t = geometry::clipToFill(t, *p.fill);
    geometry::fitInto(t, min, max);
    geometry::mapToQuad(t, p.quad);
    submit(t, pictures_.ink());
}

void SdlPainter::text(const DrawText& t) {
    const auto [column, row] = cellOf(t.alignment);
    const int wrap = t.box.x >= 1 ? static_cast<int>(std::floor(t.box.x)) : 0;
    const TextTexture* tex = texts_.get(TextKey{t.text, t.pixelSize, t.bold, t.outline, wrap, column}, frame_);
    glm::vec2 size = tex ? glm::vec2(tex->width, tex->height)
                         : glm::vec2(std::min(t.box.x > 0 ? t.box.x : 1e9f, t.pixelSize * 0.6f * static_cast<float>(t.text.size())),
                                     t.pixelSize * 0.7f);
    // Where the block's centre sits in the box (box frame, y up), then on the screen.
    glm::vec2 offset(column == 0 ? (size.x - t.box.x) * 0.5f : column == 2 ? (t.box.x - size.x) * 0.5f : 0.0f,
                     row == 0 ? (t.box.y - size.y) * 0.5f : row == 2 ? (size.y - t.box.y) * 0.5f : 0.0f);
    const float a = glm::radians(t.angleDegrees);
    glm::vec2 centre = t.centre + glm::vec2(offset.x * std::cos(a) - offset.y * std::sin(a),
                                            offset.x * std::sin(a) + offset.y * std::cos(a));
    if (!tex) {
        // No font: a soft bar where the words would be, so the layout still reads.
        Color c(glm::vec3(t.color), t.color.a * 0.35f);
        Triangles bar = geometry::roundedBox(size, size.y * 0.5f, c);
        glm::vec2 h = size * 0.5f;
        geometry::mapToQuad(bar, {centre - h, centre + glm::vec2(-h.x, h.y), centre + h, centre + glm::vec2(h.x, -h.y)});
        submit(bar, pictures_.ink());
        return;
    }
    SDL_FRect dst{centre.x - size.x * 0.5f, static_cast<float>(height_) - centre.y - size.y * 0.5f, size.x, size.y};
    if (t.angleDegrees == 0) dst.x = std::round(dst.x), dst.y = std::round(dst.y);
    const double angle = -t.angleDegrees;  // SDL turns clockwise on a y-down screen
    if (tex->rim) {
        const float w = static_cast<float>(tex->rimWidth);
        SDL_FRect rim{dst.x - w, dst.y - w, dst.w + 2 * w, dst.h + 2 * w};
        SDL_SetTextureColorMod(tex->rim, 30, 30, 45);
        SDL_SetTextureAlphaMod(tex->rim, channel(t.color.a * 0.85f));
        SDL_RenderCopyExF(renderer_, tex->rim, nullptr, &rim, angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_SetTextureColorMod(tex->fill, channel(t.color.r), channel(t.color.g), channel(t.color.b));
    SDL_SetTextureAlphaMod(tex->fill, channel(t.color.a));
    SDL_RenderCopyExF(renderer_, tex->fill, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

void SdlPainter::clip(const DrawClip& c) {
    if (!c.rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const glm::vec4& r = *c.rect;
    int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.z));
    int top = height_ - static_cast<int>(std::ceil(r.w)), bottom = height_ - static_cast<int>(std::floor(r.y));
    SDL_Rect rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlPainter::submit(const Triangles& triangles, SDL_Texture* texture) {
    const float h = static_cast<float>(height_);
    auto solid = [&](std::size_t i) {
        for (std::size_t k = i; k < i + 3; ++k)
            if (triangles[k].uv != geometry::kSolid) return false;
        return texture == pictures_.ink();
    };
    std::size_t i = 0;
    while (i + 2 < triangles.size()) {
        // One call per run of triangles that agree on whether they need the texture.
        const bool runSolid = solid(i);
        scratch_.clear();
        for (; i + 2 < triangles.size() && solid(i) == runSolid; i += 3)
            for (std::size_t k = i; k < i + 3; ++k) {
                const geometry::Vertex& v = triangles[k];
                scratch_.push_back(SDL_Vertex{SDL_FPoint{v.position.x, h - v.position.y},
                                              SDL_Color{channel(v.color.r), channel(v.color.g), channel(v.color.b),
                                                        channel(v.color.a)},
                                              SDL_FPoint{v.uv.x, v.uv.y}});
            }
        SDL_RenderGeometry(renderer_, runSolid ? nullptr : texture, scratch_.data(), static_cast<int>(scratch_.size()),
                           nullptr, 0);
    }
}

}  // namespace engine::sdl
