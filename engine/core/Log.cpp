/*
 * Each accepted line goes into a bounded list in memory and then, if wanted, to a file or stderr;
 * takeRecent empties the list.
 */
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::size_t kRecentLimit = 20000;
}

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

Log::Log() = default;

Log::~Log() {
    if (file_) std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    // The old file is closed only after the new one has opened, so a failed open changes nothing.
    if (file_) std::fclose(file_);
    file_ = f;
    return true;
}

void Log::write(LogLevel level, std::string_view text) {
    if (!enabled_ && !(keepProblems_ && level != LogLevel::Info)) return;
    // At 20000 lines the oldest goes first, so contains cannot find text that was pushed out.
    if (recent_.size() >= kRecentLimit) recent_.pop_front();
    recent_.push_back(LogLine{level, std::string(text)});
    // Echo off silences stderr only; an open file still gets its lines.
    if (!echo_ && !file_) return;
    std::FILE* out = file_ ? file_ : stderr;
    std::fprintf(out, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
    std::fflush(out);
}

std::deque<LogLine> Log::takeRecent() {
    std::deque<LogLine> out;
    out.swap(recent_);
    return out;
}

bool Log::contains(std::string_view text) const {
    for (const auto& line : recent_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
