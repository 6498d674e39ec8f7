// What one buffer of sound costs the audio thread: a 512-frame buffer (11.6 ms
// at 44.1 kHz) mixed from N sounding channels, each a second-long clip.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/ChannelMixer.h"

namespace {

void BM_MixOneBuffer(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    auto clip = std::make_shared<engine::StereoFrames>(44100 * 2);
    for (std::size_t i = 0; i < clip->size(); ++i) (*clip)[i] = static_cast<std::int16_t>((i % 200) * 100 - 10000);
    engine::ChannelMixer mixer;
    for (int c = 0; c < channels; ++c) mixer.play(static_cast<std::uint64_t>(c + 1), clip, false, true, 0.5f);
    std::vector<std::int16_t> out(512 * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneBuffer)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
