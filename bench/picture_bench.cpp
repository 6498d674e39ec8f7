// The picture cache's pieces: sized copies of an emoji-sized and a larger picture, and one emoji read from the font.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/art/FontLocator.h"
#include "engine/backend/sdl/BoxFilter.h"
#include "engine/backend/sdl/EmojiFont.h"

namespace {

// A noisy sw x sh picture averaged down to the benchmark's width, its height in proportion.
void averageDownPicture(benchmark::State& state, int sw, int sh) {
    const int dw = static_cast<int>(state.range(0)), dh = dw * sh / sw;
    std::vector<std::uint32_t> src(static_cast<std::size_t>(sw * sh));
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint32_t>(i * 2654435761u);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(dw * dh));
    for (auto _ : state) {
        engine::sdl::averageDown({src.data(), sw, sh, sw}, out.data(), dw, dh, dw);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_AverageDownEmojiToButton(benchmark::State& state) {
    averageDownPicture(state, 136, 128);
}
BENCHMARK(BM_AverageDownEmojiToButton)->Arg(40)->Arg(100);

// A picture past the emoji's size, whose sums need 64-bit lanes.
void BM_AverageDownLargePicture(benchmark::State& state) {
    averageDownPicture(state, 400, 300);
}
BENCHMARK(BM_AverageDownLargePicture)->Arg(100)->Arg(300);

void BM_EmojiFromTheFont(benchmark::State& state) {
    engine::sdl::EmojiFont font(engine::art::FontLocator().emojiFont());
    engine::sdl::ArgbImage image;
    // The elephant, then a flag (shaped).
    const char* text = state.range(0) == 0 ? "\xF0\x9F\x90\x98" : "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3";
    for (auto _ : state) {
        if (!font.render(text, image)) state.SkipWithError("no emoji font");
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_EmojiFromTheFont)->Arg(0)->Arg(1);

}  // namespace
