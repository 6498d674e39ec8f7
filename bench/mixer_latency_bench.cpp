// How soon a note sounds once the game starts it: the time from play() to
// the moment the mixer has mixed it into a buffer for the device, on SDL's
// dummy driver (which asks for buffers at real speed, like a sound card).
// The device's own output delay comes on top and is not seen here.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/backend/sdl/SdlMixer.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::atomic<std::int64_t> lastMix{0};

void noteMix(void*) {
    lastMix = Clock::now().time_since_epoch().count();
}

// A short click as a mono 16-bit WAV.
fs::path writeClick() {
    const fs::path file = fs::temp_directory_path() / ("tumbletop-latency-" + std::to_string(::getpid()) + ".wav");
    const std::uint32_t rate = 44100, samples = 441, bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(i % 40 < 20 ? 4000 : -4000));
    return file;
}

void BM_NoteStartToMixed(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log log;
    log.setEcho(false);
    {
        engine::sdl::SdlMixer mixer(log);
        if (!mixer.isOpen()) {
            state.SkipWithError("no audio device");
            return;
        }
        const engine::AudioClip click{"sounds/bench/click", writeClick(), 0.01f};
        mixer.setMixedHook(noteMix, nullptr);
        for (auto _ : state) {
            // Start at a random point of the device's cycle, as a touch would.
            std::this_thread::sleep_for(std::chrono::microseconds(1000 + std::rand() % 9000));
            const auto started = Clock::now();
            mixer.play(1, click, true, false, 1);
            // play() takes the device's lock, so a buffer mixed after it returns holds the note.
            const auto queued = Clock::now().time_since_epoch().count();
            while (lastMix.load() <= queued) std::this_thread::yield();
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        }
        mixer.setMixedHook(nullptr, nullptr);
        state.counters["buffer ms"] = mixer.bufferSeconds() * 1000;
        fs::remove(click.file);
    }
    unsetenv("SDL_AUDIODRIVER");
}
BENCHMARK(BM_NoteStartToMixed)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
