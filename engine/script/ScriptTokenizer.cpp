/*
 * Cuts a script line into words in one pass from left to right, with quotes able to open and close
 * anywhere inside a word.
 */
#include "engine/script/ScriptTokenizer.h"

#include "engine/script/ScriptDriver.h"

namespace engine {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

std::vector<std::string> tokenizeScriptLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        // Tested only where a word begins, so "a#b" stays whole.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        // Quoted and bare parts join: a"b c"d is the single word "ab cd", and "" alone gives an
        // empty word.
        while (i < line.size() && !isSpace(line[i])) {
            if (line[i] != '"') {
                word.push_back(line[i++]);
                continue;
            }
            std::size_t opened = i++;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character is kept as it is.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word.push_back(c);
            }
            if (!closed) throw ScriptError("unterminated quote starting at column " + std::to_string(opened + 1));
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace engine
