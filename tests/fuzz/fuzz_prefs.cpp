// Any bytes as prefs.json: the store opens without hanging or crashing, and
// what it kept is saved and read back unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = fs::temp_directory_path() / ("tumbletop-fuzz-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Log log;
    log.setEcho(false);
    engine::Prefs prefs(log);
    prefs.open(dir);
    const auto kept = prefs.all();
    prefs.setInt("FUZZ", 1);
    if (!prefs.flush()) __builtin_trap();
    engine::Prefs again(log);
    again.open(dir);
    for (const auto& [key, value] : kept)
        if (key != "FUZZ" && (!again.hasKey(key) || again.getInt(key) != value)) __builtin_trap();
    return 0;
}
