// tumbletop_dotoutline: finds numbered dots along the outline of a catalogue
// picture, for the connect-the-dots levels.
//
//   tumbletop_dotoutline --catalogue catalogue.json --dots 16 --spacing 0.13 PICTURE...
//
// Renders each picture's emoji as the game draws it, takes the outer edge of
// its opaque part (holes filled, small gaps closed), keeps the corners that
// shape it most until `--dots` remain and no two dots are closer than
// `--spacing` (in picture widths), and prints one C++ table entry per picture:
// dots clockwise from the top, in the picture's square, centre (0, 0), y up.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/FontLocator.h"

namespace {

struct P {
    double x, y;
};

using Mask = std::vector<std::vector<bool>>;

Mask dilate(const Mask& m, int r, bool value) {
    const int h = static_cast<int>(m.size()), w = static_cast<int>(m[0].size());
    Mask out = m;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (m[y][x] != value) continue;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (dx * dx + dy * dy <= r * r && y + dy >= 0 && y + dy < h && x + dx >= 0 && x + dx < w)
                        out[y + dy][x + dx] = value;
        }
    return out;
}

// Everything not reachable from the border through empty pixels: holes filled.
Mask solid(const Mask& m) {
    const int h = static_cast<int>(m.size()), w = static_cast<int>(m[0].size());
    Mask outside(h, std::vector<bool>(w, false));
    std::vector<std::pair<int, int>> stack{{0, 0}};
    outside[0][0] = true;
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h || outside[ny[k]][nx[k]] || m[ny[k]][nx[k]])
                continue;
            outside[ny[k]][nx[k]] = true;
            stack.push_back({nx[k], ny[k]});
        }
    }
    Mask out(h, std::vector<bool>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[y][x] = !outside[y][x];
    return out;
}

// Moore-neighbour tracing of the outer edge, starting at the topmost pixel.
std::vector<P> trace(const Mask& m) {
    const int h = static_cast<int>(m.size()), w = static_cast<int>(m[0].size());
    auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && m[y][x]; };
    int sx = -1, sy = -1;
    for (int y = 0; y < h && sx < 0; ++y)
        for (int x = 0; x < w; ++x)
            if (m[y][x]) {
                sx = x;
                sy = y;
                break;
            }
    std::vector<P> out;
    if (sx < 0) return out;
    // Clockwise on screen (y down): E, SE, S, SW, W, NW, N, NE.
    const int dx[8] = {1, 1, 0, -1, -1, -1, 0, 1}, dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    int x = sx, y = sy, dir = 6;  // came from above
    do {
        out.push_back({static_cast<double>(x), static_cast<double>(y)});
        int start = (dir + 6) % 8;  // back-left of the way we came
        bool moved = false;
        for (int k = 0; k < 8; ++k) {
            int d = (start + k) % 8;
            if (at(x + dx[d], y + dy[d])) {
                x += dx[d];
                y += dy[d];
                dir = d;
                moved = true;
                break;
            }
        }
        if (!moved) break;
    } while ((x != sx || y != sy) && out.size() < 100000);
    return out;
}

double area(const P& a, const P& b, const P& c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
}

// Visvalingam: drop the point that shapes the outline least until `n` remain,
// then drop points that crowd another closer than `spacing`.
std::vector<P> simplify(std::vector<P> pts, std::size_t n, double spacing) {
    auto leastImportant = [&](const std::vector<P>& v) {
        std::size_t best = 0;
        double bestArea = 1e300;
        for (std::size_t i = 0; i < v.size(); ++i) {
            double a = area(v[(i + v.size() - 1) % v.size()], v[i], v[(i + 1) % v.size()]);
            if (a < bestArea) {
                bestArea = a;
                best = i;
            }
        }
        return best;
    };
    while (pts.size() > n) pts.erase(pts.begin() + static_cast<long>(leastImportant(pts)));
    for (bool changed = true; changed && pts.size() > 3;) {
        changed = false;
        for (std::size_t i = 0; i < pts.size() && !changed; ++i)
            for (std::size_t j = i + 1; j < pts.size() && !changed; ++j)
                if (std::hypot(pts[i].x - pts[j].x, pts[i].y - pts[j].y) < spacing) {
                    auto importance = [&](std::size_t k) {
                        return area(pts[(k + pts.size() - 1) % pts.size()], pts[k], pts[(k + 1) % pts.size()]);
                    };
                    pts.erase(pts.begin() + static_cast<long>(importance(i) < importance(j) ? i : j));
                    changed = true;
                }
    }
    return pts;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    std::vector<std::string> pictures;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) == 0 && i + 1 < argc)
            args[a] = argv[++i];
        else
            pictures.push_back(a);
    }
    if (!args.count("--catalogue") || pictures.empty()) {
        std::cerr << "usage: tumbletop_dotoutline --catalogue catalogue.json [--dots N] [--spacing S] PICTURE...\n";
        return 2;
    }
    const std::size_t dots = args.count("--dots") ? std::stoul(args["--dots"]) : 16;
    const double spacing = args.count("--spacing") ? std::stod(args["--spacing"]) : 0.13;
    engine::art::ArtCatalogue catalogue([](std::string_view l) { std::cerr << l << '\n'; });
    catalogue.loadFile(args["--catalogue"]);
    engine::art::FontLocator fonts([](std::string_view l) { std::cerr << l << '\n'; });
    if (TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont(fonts.emojiFont().c_str(), 109);
    if (!font) {
        std::cerr << "no emoji font: " << TTF_GetError() << '\n';
        return 1;
    }
    for (const std::string& name : pictures) {
        const auto& entry = catalogue.lookup(name);
        SDL_Surface* raw = TTF_RenderUTF8_Blended(font, entry.value.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (!s) {
            std::cerr << name << ": cannot render\n";
            continue;
        }
        const int pad = 8, w = s->w + 2 * pad, h = s->h + 2 * pad;
        Mask m(h, std::vector<bool>(w, false));
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                m[y + pad][x + pad] = px[3] > 100;
            }
        // Close small gaps so the parts of a picture make one outline.
        m = dilate(solid(dilate(m, 4, true)), 4, false);
        std::vector<P> edge = trace(solid(m));
        const double side = std::max(s->w, s->h);
        std::vector<P> picked = simplify(edge, dots, spacing * side);
        // Dot 1 is the topmost, so every picture starts where a child's eye does.
        std::rotate(picked.begin(),
                    std::min_element(picked.begin(), picked.end(), [](const P& a, const P& b) { return a.y < b.y; }),
                    picked.end());
        std::printf("    {\"%s\", {", name.c_str());
        for (std::size_t i = 0; i < picked.size(); ++i) {
            double u = (picked[i].x - pad - s->w * 0.5) / side, v = (s->h * 0.5 - (picked[i].y - pad)) / side;
            std::printf("%s{%.3f, %.3f}", i ? ", " : "", u, v);
        }
        std::printf("}},\n");
        SDL_FreeSurface(s);
        SDL_FreeSurface(raw);
    }
    TTF_CloseFont(font);
    TTF_Quit();
    return 0;
}
