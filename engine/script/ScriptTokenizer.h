#pragma once
// Splits one script line into words: whitespace separates them, double
// quotes group a word with spaces ("Canvas/Start Button"), and a `#` that
// begins a word starts a comment to the end of the line. Inside quotes, \"
// and \\ stand for a quote and a backslash.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Throws ScriptError for an unterminated quote.
std::vector<std::string> tokenizeScriptLine(std::string_view line);

}  // namespace engine
