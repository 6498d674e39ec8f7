#pragma once
// The preference store: int values under string keys, kept in a JSON file in
// the user's data folder. Every change reaches the disk after the frame that
// made it (the window's loop saves before it waits for the next frame, the
// headless backend after each frame) and at exit, through a temporary file
// that is flushed and renamed over the old one, so a crash never leaves a
// half-written store.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Log;

class Prefs {
public:
    explicit Prefs(Log& log) : log_(log) {}

    // Reads `folder`/prefs.json. A damaged file (not JSON, not a regular
    // file, larger than kMaxStoreBytes) is reported, kept aside under a new
    // name, and the store starts empty; a value that is not an int drops
    // that key alone (the file is kept aside once). A file that cannot be
    // read is left alone and never saved over. An empty folder = memory only.
    void open(const std::filesystem::path& folder);

    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    const std::map<std::string, int, std::less<>>& all() const { return values_; }

    // Writes the store if it changed; false (logged) if the disk refused.
    bool flush();
    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }

    static constexpr std::size_t kMaxStoreBytes = 1 << 20;  // ints under keys: far more than any game stores

private:
    bool readStore(std::string& text);
    bool keepAside(const std::string& reason, bool startEmpty = true);

    Log& log_;
    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    bool dirty_ = false;
    std::string lastSaveError_;  // said once until a save succeeds
};

}  // namespace engine
