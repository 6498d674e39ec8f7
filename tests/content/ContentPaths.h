#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

// Where the content tests find the packaged and the generated data: the
// environment set by ctest, else the build's own folders.
namespace content {

inline std::filesystem::path fromEnv(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return (value && *value) ? value : fallback;
}

inline std::filesystem::path assetsDir() {
    return fromEnv("TUMBLETOP_ASSETS", TUMBLETOP_TEST_ASSETS);
}
inline std::filesystem::path generatedDir() {
    return fromEnv("TUMBLETOP_GENERATED", TUMBLETOP_TEST_GENERATED);
}

// A fresh folder removed with its contents when the test ends.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("tumbletop-content-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace content
