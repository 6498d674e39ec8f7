#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// A wider number would be cut silently by get<int>().
bool fitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    const auto wide = value.get<std::int64_t>();
    return wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max();
}
}  // namespace

void Prefs::open(const fs::path& folder) {
    values_.clear();
    dirty_ = false;
    file_.clear();
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    file_ = folder / "prefs.json";
    if (!fs::exists(file_)) return;

    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        keepAside("it is not a JSON object");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        if (!fitsInt(value)) {
            keepAside("the value of \"" + key + "\" is not an int");
            values_.clear();
            return;
        }
        values_[key] = value.get<int>();
    }
}

void Prefs::keepAside(const std::string& reason) {
    // Never overwrite an earlier damaged copy: pick the first free name.
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".damaged-" + std::to_string(n);
        if (!fs::exists(aside)) break;
    }
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        // Saving now would overwrite the only copy: keep this run's changes in memory.
        log_.error("Preferences file " + file_.string() + " is damaged (" + reason + ") and could not be kept aside (" +
                   ec.message() + "); starting with defaults, not saving this run");
        file_.clear();
        return;
    }
    log_.error("Preferences file " + file_.string() + " is damaged (" + reason + "); kept aside as " + aside.string() +
               ", starting with defaults");
}

int Prefs::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Prefs::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[std::string(key)] = value;
    dirty_ = true;
}

bool Prefs::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Prefs::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

namespace {
bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

bool Prefs::flush() {
    if (!dirty_ || file_.empty()) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : values_) doc[k] = v;
    std::string data = doc.dump(2) + "\n";

    fs::path tmp = file_;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), file_.c_str()) == 0;
    if (ok) {
        // The rename itself must reach the disk too.
        int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        dirty_ = false;
        return true;
    }
    log_.error("Could not save preferences to " + file_.string() + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
}

}  // namespace engine
