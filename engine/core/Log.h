#pragma once
// The engine's log: short diagnostic lines, never shown to the child.
// Output can be switched off for the rest of the process (the ad facade does,
// for the console of a shipped game). Where someone asked for the log (a log
// file, a script run and its dump) warnings and errors still get through.
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    Log();
    ~Log();
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // Warnings and errors pass even when switched off.
    void keepProblemsWhenOff(bool keep) { keepProblems_ = keep; }
    // Writes to this file instead of stderr; false (and stderr kept) if it cannot be opened.
    bool openFile(const std::string& path);
    void setEcho(bool echo) { echo_ = echo; }  // tests keep the terminal quiet

    // Lines written since the last takeRecent(), for dumps and tests.
    std::deque<LogLine> takeRecent();
    const std::deque<LogLine>& recent() const { return recent_; }
    bool contains(std::string_view text) const;

private:
    bool enabled_ = true;
    bool keepProblems_ = false;
    bool echo_ = true;
    std::FILE* file_ = nullptr;
    std::deque<LogLine> recent_;
};

const char* logLevelName(LogLevel level);

}  // namespace engine
