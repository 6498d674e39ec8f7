/*
 * Loads a JSON object of named pictures and answers lookups by name. loadJson() streams the text
 * through CatalogueReader, which collects one entry at a time in a RawEntry and passes it to
 * readEntry() for checking once its value is complete. Bad entries are logged and skipped one by
 * one, while text that does not parse or is not an object leaves the loaded entries as they were.
 * lookup() returns a grey placeholder for an unknown name, so callers always get something to
 * draw.
 */
#include "engine/art/ArtCatalogue.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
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

// Takes exactly seven characters, with digits in either case: "#FF8000" gives 255, 128, 0, each
// pair being the high digit times 16 plus the low one.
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

// One entry as the file spells it, before it is checked.
struct RawEntry {
    // Other is the default, so an entry that is a number, null, boolean or array is turned down by
    // readEntry() without further marking.
    enum class Shape { String, Object, Other } shape = Shape::Other;
    std::string string;                           // Shape::String: the emoji
    std::optional<std::string> text, procedural;  // a field that is a string (none: absent or not a string)
    bool hasColor = false, hasCount = false;
    std::optional<std::string> color;   // none with hasColor: not a string
    std::optional<std::int64_t> count;  // none with hasCount: not an integer
};

// Checks one entry; on a problem returns nothing and says why in `problem`.
std::optional<ArtEntry> readEntry(RawEntry& raw, std::string& problem) {
    if (raw.shape == RawEntry::Shape::String) {
        if (raw.string.empty()) {
            problem = "empty emoji";
            return std::nullopt;
        }
        // Strings are moved out of raw here and below, so raw must be reset before it is used for
        // another entry.
        return ArtEntry{ArtKind::Emoji, std::move(raw.string), {}, 0};
    }
    if (raw.shape != RawEntry::Shape::Object) {
        problem = "expected an emoji string or an object";
        return std::nullopt;
    }
    // A non-empty text wins over procedural, and colour and count are then neither used nor
    // checked. An empty text falls through to procedural.
    if (raw.text && !raw.text->empty()) return ArtEntry{ArtKind::Text, std::move(*raw.text), {}, 0};
    if (!raw.procedural) {
        problem = "expected \"text\" or \"procedural\"";
        return std::nullopt;
    }
    ArtEntry entry{ArtKind::Procedural, std::move(*raw.procedural), {}, 0};
    if (!isKnownShape(entry.value)) {
        problem = "unknown shape \"" + entry.value + "\"";
        return std::nullopt;
    }
    // The flag tells a missing colour, which is fine, from one that is present but of the wrong
    // type, which rejects the entry.
    if (raw.hasColor) {
        entry.color = raw.color ? parseColor(*raw.color) : std::nullopt;
        if (!entry.color) {
            problem = "colour is not #RRGGBB";
            return std::nullopt;
        }
    }
    if (raw.hasCount) {
        // An absent count stays 0, a value the file itself cannot ask for. A quoted or fractional
        // number has no integer in raw.count and fails here too.
        if (!raw.count || *raw.count < 1 || *raw.count > 9) {
            problem = "count must be 1..9";
            return std::nullopt;
        }
        entry.count = static_cast<int>(*raw.count);
    }
    return entry;
}

// Reads the catalogue as the parser walks it, without building the whole
// document first: the game reads it on every start. A name given twice keeps
// its last entry, as a parsed document would.
class CatalogueReader : public nlohmann::json_sax<json> {
public:
    // A name is in at most one of these two maps; finish() keeps them apart.
    std::map<std::string, ArtEntry, std::less<>> entries;
    std::map<std::string, std::string> problems;  // by name, as the entries

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t value) override { return integer(value); }
    bool number_unsigned(number_unsigned_t value) override {
        // The parser reports non-negative integers as unsigned, so an ordinary count arrives here.
        // Larger values are capped instead of wrapping to negative, and then fail the 1..9 check.
        return integer(value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())
                           ? std::numeric_limits<std::int64_t>::max()
                           : static_cast<std::int64_t>(value));
    }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool string(string_t& value) override {
        // Returning false stops the parse, which rejects a file whose top level is a bare string.
        if (depth_ == 0) return false;
        if (depth_ == 1) {
            raw_ = {};
            raw_.shape = RawEntry::Shape::String;
            raw_.string = std::move(value);
            finish();
        } else if (inFields()) {
            if (field_ == "text") raw_.text = std::move(value);
            if (field_ == "procedural") raw_.procedural = std::move(value);
            if (field_ == "color") raw_.hasColor = true, raw_.color = std::move(value);
            if (field_ == "count") raw_.hasCount = true, raw_.count.reset();  // a number in quotes
        }
        return true;
    }
    bool binary(binary_t&) override { return scalar(); }
    bool start_object(std::size_t) override { return open(true); }
    bool key(string_t& name) override {
        // Keys at depth 1 name entries and keys at depth 2 name fields; those nested deeper are
        // ignored, so they cannot overwrite either.
        if (depth_ == 1) name_ = std::move(name);
        if (inFields()) field_ = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // In an entry's own object, where each value is one of its fields.
    bool inFields() const { return depth_ == 2 && entryIsObject_; }

    // A field whose value is neither a string nor an integer (a later one replaces an earlier).
    void fieldOfNoUse() {
        // Clearing the earlier value makes the last spelling count even when it is unusable:
        // "text": "A" followed by "text": null leaves no text. Unknown field names match nothing
        // and are ignored.
        if (field_ == "text") raw_.text.reset();
        if (field_ == "procedural") raw_.procedural.reset();
        if (field_ == "color") raw_.hasColor = true, raw_.color.reset();
        if (field_ == "count") raw_.hasCount = true, raw_.count.reset();
    }
    bool scalar() {
        if (depth_ == 0) return false;  // the file is not an object
        if (depth_ == 1) {
            raw_ = {};
            finish();
        } else if (inFields()) {
            fieldOfNoUse();
        }
        return true;
    }
    bool integer(std::int64_t value) {
        // Only count takes an integer; anywhere else a number is handled like any other unusable
        // value.
        if (depth_ == 0 || !inFields() || field_ != "count") return scalar();
        raw_.hasCount = true;
        raw_.count = value;
        return true;
    }
    bool open(bool object) {
        if (depth_ == 0 && !object) return false;
        // A container at depth 1 starts a new entry, so nothing of the previous one may remain in
        // raw_. One inside an entry's object is an unusable field value, and its contents are
        // passed over.
        if (depth_ == 1) {
            raw_ = {};
            raw_.shape = object ? RawEntry::Shape::Object : RawEntry::Shape::Other;
            entryIsObject_ = object;
        } else if (inFields()) {
            fieldOfNoUse();
        }
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        // Back at depth 1 an entry's object or array has just closed, and only now are its fields
        // all known. Closing deeper containers or the file's own object finishes nothing.
        if (depth_ == 1) {
            finish();
            entryIsObject_ = false;
        }
        return true;
    }
    // The last spelling of a name decides even if it is bad: a valid entry followed by a broken
    // one of the same name ends up as a problem only, and the other way round as an entry only.
    void finish() {
        std::string problem;
        if (auto entry = readEntry(raw_, problem)) {
            entries.insert_or_assign(name_, std::move(*entry));
            problems.erase(name_);
        } else {
            entries.erase(name_);
            problems.insert_or_assign(name_, std::move(problem));
        }
    }

    int depth_ = 0;  // 1 in the file's object, 2 in an entry's value
    bool entryIsObject_ = false;
    std::string name_, field_;
    RawEntry raw_;
};

}  // namespace

bool isKnownShape(std::string_view shape) {
    return std::find(kShapes.begin(), kShapes.end(), shape) != kShapes.end();
}

ArtCatalogue::ArtCatalogue(LogSink log) : log_(std::move(log)) {}

bool ArtCatalogue::loadFile(const std::filesystem::path& file) {
    // If the file cannot be opened, entries loaded earlier stay in use.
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
    CatalogueReader reader;
    if (!json::sax_parse(text, &reader)) {
        if (log_) log_("art catalogue: not a JSON object; keeping the previous pictures");
        return false;
    }
    if (log_)
        for (const auto& [name, problem] : reader.problems)
            log_("art catalogue: skipping \"" + name + "\": " + problem);
    // Replaced as a whole and only after a complete parse, so names missing from the new text
    // disappear. References that lookup() gave to earlier entries must not be kept across a load.
    entries_ = std::move(reader.entries);
    // A name still missing after a reload is reported once more.
    reportedUnknown_.clear();
    return true;
}

const ArtEntry& ArtCatalogue::lookup(std::string_view name) const {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    // insert() reports whether the name was new, so a picture asked for every frame is logged once
    // per load. The name is remembered even without a log sink.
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
    // Static, so the returned reference outlives any catalogue and any reload.
    static const ArtEntry entry{ArtKind::Procedural, "rounded_rect", ArtColor{0xB0, 0xB0, 0xB0}, 0};
    return entry;
}

}  // namespace engine::art
