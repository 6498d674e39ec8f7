#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <locale>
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

// A number beyond a double (1e400) fails the whole document in the JSON
// reader, which would reset every setting for one bad value. Such numbers are
// turned into strings first, so only their own key is dropped.
std::string quoteOverflowingNumbers(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {  // skip a string, escapes included
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) continue;
        std::size_t end = i;
        while (end < text.size() && std::strchr("+-.0123456789eE", text[end]) && text[end] != '\0') ++end;
        const std::string number = text.substr(i, end - i);
        // Read in the classic locale (a decimal point whatever the user's); out of range fails at the largest double.
        std::istringstream in(number);
        in.imbue(std::locale::classic());
        double value = 0;
        in >> value;
        if (in.fail() && std::abs(value) == std::numeric_limits<double>::max()) {
            text.replace(i, end - i, '"' + number + '"');
            end += 2;
        }
        i = end - 1;
    }
    return text;
}
}  // namespace

void Prefs::open(const fs::path& folder) {
    values_.clear();
    dirty_ = false;
    file_.clear();
    lastSaveError_.clear();
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    file_ = folder / "prefs.json";
    const fs::file_status status = fs::status(file_, ec);
    if (status.type() == fs::file_type::not_found) return;
    // A FIFO would block the game before its first frame, a folder cannot be
    // read: neither holds a store.
    if (!fs::is_regular_file(status)) {
        keepAside("it is not a regular file");
        return;
    }
    std::string text;
    if (!readStore(text)) return;
    nlohmann::json doc = nlohmann::json::parse(quoteOverflowingNumbers(text), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        keepAside("it is not a JSON object");
        return;
    }
    std::string dropped;
    for (auto& [key, value] : doc.items()) {
        if (fitsInt(value)) {
            values_[key] = value.get<int>();
            continue;
        }
        log_.error("Preferences: the value of \"" + key + "\" is not an int (" + value.dump().substr(0, 40) +
                   "); that key starts from its default");
        dropped += (dropped.empty() ? "\"" : ", \"") + key + "\"";
    }
    if (dropped.empty()) return;
    // One copy of the file as it was, then the good values are saved back.
    if (keepAside("the value of " + dropped + " is not an int", false)) dirty_ = true;
}

bool Prefs::readStore(std::string& text) {
    int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // There, but not ours to read: never save over it either.
        log_.error("Preferences file " + file_.string() + " cannot be read (" + std::strerror(errno) +
                   "); starting with defaults, not saving this run");
        file_.clear();
        return false;
    }
    // Read one byte past the limit, so a store that grows meanwhile is still caught.
    text.resize(kMaxStoreBytes + 1);
    std::size_t got = 0;
    int error = 0;
    while (got < text.size()) {
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    if (error) {
        log_.error("Preferences file " + file_.string() + " cannot be read (" + std::strerror(error) +
                   "); starting with defaults, not saving this run");
        file_.clear();
        return false;
    }
    if (got > kMaxStoreBytes) {
        keepAside("it is larger than " + std::to_string(kMaxStoreBytes / 1024) + " KB");
        return false;
    }
    return true;
}

bool Prefs::keepAside(const std::string& reason, bool startEmpty) {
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
                   ec.message() + "); " + (startEmpty ? "starting with defaults, " : "") + "not saving this run");
        file_.clear();
        return false;
    }
    log_.error("Preferences file " + file_.string() + " is damaged (" + reason + "); kept aside as " + aside.string() +
               (startEmpty ? ", starting with defaults" : ""));
    return true;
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
    // A key that is not UTF-8 (from a script) must not throw out of the frame.
    std::string data = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    fs::path tmp = file_;
    tmp += ".tmp";
    int error = 0;
    const char* step = "";
    auto check = [&](bool ok, const char* what) {
        if (!ok && !error) {
            error = errno;
            step = what;
        }
        return ok;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = check(fd >= 0, "creating") && check(writeAll(fd, data), "writing") &&
              check(::fsync(fd) == 0, "writing");
    if (fd >= 0) ok = check(::close(fd) == 0, "writing") && ok;
    if (ok) ok = check(::rename(tmp.c_str(), file_.c_str()) == 0, "renaming");
    if (ok) {
        // The rename itself must reach the disk too.
        int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        dirty_ = false;
        if (!lastSaveError_.empty()) log_.info("Preferences saved to " + file_.string() + " again");
        lastSaveError_.clear();
        return true;
    }
    // Retried every frame: said once per distinct error, until a save succeeds.
    const std::string message = "Could not save preferences to " + file_.string() + " (" + step + " " +
                                tmp.filename().string() + "): " + std::strerror(error);
    if (message != lastSaveError_) log_.error(message);
    lastSaveError_ = message;
    ::unlink(tmp.c_str());
    return false;
}

}  // namespace engine
