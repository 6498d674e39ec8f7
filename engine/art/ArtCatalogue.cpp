#include "engine/art/ArtCatalogue.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine::art {
namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 14> kShapes = {"circle",  "ring",  "square", "rounded_rect", "triangle",
                                                      "diamond", "cross", "star",   "board",        "table",
                                                      "dome",    "die",   "eraser", "sharpener"};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<ArtColor> parseColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::array<std::uint8_t, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        const int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        rgb[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return ArtColor{rgb[0], rgb[1], rgb[2]};
}

// Reads one entry; on a problem returns nothing and says why in `problem`.
std::optional<ArtEntry> readEntry(const json& value, std::string& problem) {
    if (value.is_string()) {
        ArtEntry entry{ArtKind::Emoji, value.get<std::string>(), {}, 0};
        if (entry.value.empty()) problem = "empty emoji";
        return problem.empty() ? std::optional(entry) : std::nullopt;
    }
    if (!value.is_object()) {
        problem = "expected an emoji string or an object";
        return std::nullopt;
    }
    if (value.contains("text") && value["text"].is_string() && !value["text"].get<std::string>().empty()) {
        return ArtEntry{ArtKind::Text, value["text"].get<std::string>(), {}, 0};
    }
    if (!value.contains("procedural") || !value["procedural"].is_string()) {
        problem = "expected \"text\" or \"procedural\"";
        return std::nullopt;
    }
    ArtEntry entry{ArtKind::Procedural, value["procedural"].get<std::string>(), {}, 0};
    if (!isKnownShape(entry.value)) {
        problem = "unknown shape \"" + entry.value + "\"";
        return std::nullopt;
    }
    if (value.contains("color")) {
        entry.color = value["color"].is_string() ? parseColor(value["color"].get<std::string>()) : std::nullopt;
        if (!entry.color) {
            problem = "colour is not #RRGGBB";
            return std::nullopt;
        }
    }
    if (value.contains("count")) {
        if (!value["count"].is_number_integer() || value["count"].get<int>() < 1 || value["count"].get<int>() > 9) {
            problem = "count must be 1..9";
            return std::nullopt;
        }
        entry.count = value["count"].get<int>();
    }
    return entry;
}

}  // namespace

bool isKnownShape(std::string_view shape) {
    return std::find(kShapes.begin(), kShapes.end(), shape) != kShapes.end();
}

ArtCatalogue::ArtCatalogue(LogSink log) : log_(std::move(log)) {}

bool ArtCatalogue::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (log_) log_("art catalogue: cannot read " + file.string() + "; pictures draw as placeholders");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return loadJson(text.str());
}

bool ArtCatalogue::loadJson(std::string_view text) {
    const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) {
        if (log_) log_("art catalogue: not a JSON object; keeping the previous pictures");
        return false;
    }
    std::map<std::string, ArtEntry, std::less<>> entries;
    for (const auto& [name, value] : root.items()) {
        std::string problem;
        if (auto entry = readEntry(value, problem)) {
            entries.emplace(name, std::move(*entry));
        } else if (log_) {
            log_("art catalogue: skipping \"" + name + "\": " + problem);
        }
    }
    entries_ = std::move(entries);
    reportedUnknown_.clear();
    return true;
}

const ArtEntry& ArtCatalogue::lookup(std::string_view name) const {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    if (reportedUnknown_.insert(std::string(name)).second && log_) {
        log_("art catalogue: no picture named \"" + std::string(name) + "\"; drawing a placeholder");
    }
    return placeholder();
}

bool ArtCatalogue::contains(std::string_view name) const {
    return entries_.find(name) != entries_.end();
}

std::vector<std::string> ArtCatalogue::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
}

const ArtEntry& ArtCatalogue::placeholder() {
    static const ArtEntry entry{ArtKind::Procedural, "rounded_rect", ArtColor{0xB0, 0xB0, 0xB0}, 0};
    return entry;
}

}  // namespace engine::art
