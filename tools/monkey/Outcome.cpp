// What a child's end means, and the smallest script that still ends that way.
#include <sys/wait.h>

#include <csignal>
#include <cstring>
#include <sstream>

#include "tools/monkey/Monkey.h"

namespace monkey {

namespace {

// The first frame of a sanitizer's stack that is in our code, not a library's.
std::string firstOwnFrame(const std::string& text, std::size_t from) {
    std::istringstream in(text.substr(from));
    for (std::string line; std::getline(in, line);) {
        // Only lines that begin with four spaces and a hash count as stack frames, so headers and
        // blank lines between stacks are passed over.
        if (line.find("    #") != 0) continue;
        if (line.find("/usr/") != std::string::npos || line.find("libsanitizer") != std::string::npos) continue;
        const std::size_t in_ = line.find(" in ");
        if (in_ == std::string::npos) continue;
        // As an example, "    #1 0x4f in Board::tick() /src/game/Board.cpp:12:5" yields
        // "Board::tick() Board.cpp:12". Dropping the directory and column keeps the text short and
        // equal across checkouts.
        std::string where = line.substr(in_ + 4);
        // "function file:line:column": keep the function and the file's name and line.
        const std::size_t space = where.rfind(' ');
        if (space != std::string::npos) {
            std::string file = where.substr(space + 1);
            const std::size_t slash = file.rfind('/');
            if (slash != std::string::npos) file = file.substr(slash + 1);
            const std::size_t column = file.find(':', file.find(':') + 1);
            if (column != std::string::npos) file = file.substr(0, column);
            where = where.substr(0, space) + " " + file;
        }
        return where;
    }
    return "";
}

// Starts at pos, not at the start of the line holding it, and leaves out the newline. A last line
// without a newline is returned up to the end of the text.
std::string lineAt(const std::string& text, std::size_t pos) {
    const std::size_t end = text.find('\n', pos);
    return text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
}

std::string firstLines(const std::string& text, int count) {
    std::istringstream in(text);
    std::string out;
    int n = 0;
    for (std::string line; n < count && std::getline(in, line); ++n) out += line + "\n";
    return out;
}

}  // namespace

// Exit status 0 gives a default Outcome whatever err holds. After that the order matters:
// sanitizer text is looked for before signals and exit codes, because a sanitizer also ends the
// process in one of those ways and its report says more.
Outcome classify(int status, const std::string& err, double timeoutSeconds) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    Outcome o;
    if (std::size_t at = err.find("ERROR: AddressSanitizer: "); at != std::string::npos) {
        // The 7 skips "ERROR: ", so the signature starts with the sanitizer's name. Cutting at "
        // on " drops the address, which can differ between runs and would stop equal faults from
        // matching.
        std::string kind = lineAt(err, at + 7);
        kind = kind.substr(0, kind.find(" on "));
        o.signature = kind + " in " + firstOwnFrame(err, at);
        o.report = firstLines(err.substr(at), 30);
    } else if (std::size_t leak = err.find("ERROR: LeakSanitizer:"); leak != std::string::npos) {
        o.signature = "LeakSanitizer: leak from " + firstOwnFrame(err, leak);
        o.report = firstLines(err.substr(leak), 30);
    } else if (std::size_t ub = err.find("runtime error: "); ub != std::string::npos) {
        // "file:line:column: runtime error: what"
        const std::size_t begin = err.rfind('\n', ub);
        std::string line = lineAt(err, begin == std::string::npos ? 0 : begin + 1);
        // The search runs backwards from the message, so a slash inside the message is not taken
        // for a path separator: "/src/Vec.cpp:40:9: runtime error: x" becomes "Vec.cpp:40:9:
        // runtime error: x".
        const std::size_t slash = line.rfind('/', line.find(": runtime error"));
        o.signature = "UndefinedBehaviorSanitizer: " + (slash == std::string::npos ? line : line.substr(slash + 1));
        o.report = firstLines(err.substr(begin == std::string::npos ? 0 : begin + 1), 30);
    } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
        o.signature = "hang: still running after " + std::to_string(static_cast<int>(timeoutSeconds)) + " s";
    } else if (WIFSIGNALED(status)) {
        o.signature = std::string("killed by signal ") + strsignal(WTERMSIG(status));
        o.report = firstLines(err, 30);
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        o.signature = "script refused a line";
    } else if (std::size_t raised = err.find("the game raised an error: "); raised != std::string::npos) {
        o.signature = lineAt(err, raised);
        o.report = o.signature + "\n";
    } else {
        o.signature = "exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        o.report = firstLines(err, 30);
    }
    return o;
}

// Every trial is a full replay in a new child, and workDir is wiped before and after each one, so
// it must hold nothing else. Only the same signature counts as still failing; otherwise the script
// could shrink towards a different fault.
std::vector<std::string> minimise(const RunSpec& spec, std::vector<std::string> lines, const std::string& signature,
                                  const std::filesystem::path& workDir, double timeoutSeconds) {
    auto stillFails = [&](const std::vector<std::string>& candidate) {
        return replay(spec, candidate, workDir, timeoutSeconds).signature == signature;
    };
    if (!stillFails(lines)) return lines;  // not reproducible alone: give it whole
    // Delta debugging: drop ever smaller chunks while the fault stays.
    std::size_t chunks = 2;
    while (lines.size() >= 2) {
        // Rounds up, so the chunks cover every line: 10 lines in 4 chunks gives size 3, with
        // starts 0, 3, 6 and 9 and a last chunk of one line.
        const std::size_t size = (lines.size() + chunks - 1) / chunks;
        bool reduced = false;
        for (std::size_t start = 0; start < lines.size(); start += size) {
            std::vector<std::string> without(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(start));
            without.insert(without.end(),
                           lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), start + size)),
                           lines.end());
            if (!without.empty() && stillFails(without)) {
                lines = std::move(without);
                // One chunk is gone, so one fewer keeps the size about the same: 8 lines in 4
                // chunks become 6 lines in 3, still 2 lines each.
                chunks = std::max<std::size_t>(chunks - 1, 2);
                reduced = true;
                break;
            }
        }
        if (reduced) continue;
        // At size 1 each line has been left out in turn without success, so no single line can be
        // dropped any more.
        if (size == 1) break;
        // No chunk could go, so try finer ones. The cap at the line count is where the size
        // reaches 1 and the loop can end.
        chunks = std::min(chunks * 2, lines.size());
    }
    // A lone line that still fails on its own, or nothing: try an empty script too.
    if (stillFails({})) lines.clear();
    return lines;
}

}  // namespace monkey
