// Where clang (and so libFuzzer) is missing: the fuzz entry point fed for a
// bounded time with the seed files, then with random mutations of them
// (bytes flipped, inserted, dropped, runs repeated), from a fixed seed so a
// failure replays.
//   fuzz_TARGET SECONDS SEED_FOLDER...
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SECONDS SEED_FOLDER...\n", argv[0]);
        return 2;
    }
    const double seconds = std::stod(argv[1]);
    std::vector<std::string> seeds{""};
    for (int folder = 2; folder < argc; ++folder)
        for (const auto& entry : std::filesystem::directory_iterator(argv[folder])) {
            std::ifstream in(entry.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    auto run = [](const std::string& input) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    };
    for (const auto& seed : seeds) run(seed);
    std::mt19937_64 rng(20261223);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long long inputs = 0;
    while (std::chrono::steady_clock::now() < end) {
        std::string input = seeds[rng() % seeds.size()];
        for (int edits = 1 + static_cast<int>(rng() % 8); edits > 0; --edits) {
            const std::size_t at = input.empty() ? 0 : rng() % input.size();
            switch (rng() % 4) {
                case 0:
                    if (!input.empty()) input[at] = static_cast<char>(rng());
                    break;
                case 1:
                    input.insert(at, 1, "{}[]\",:0-9e\n\r "[rng() % 15]);
                    break;
                case 2:
                    if (!input.empty()) input.erase(at, 1 + rng() % 16);
                    break;
                default:
                    if (!input.empty()) input.insert(at, input.substr(at, 1 + rng() % 32));
                    break;
            }
        }
        run(input);
        ++inputs;
    }
    std::printf("%lld random inputs in %.0f s, none failed\n", inputs, seconds);
    return 0;
}
