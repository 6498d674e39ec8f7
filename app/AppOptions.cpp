/*
 * Turns the command line into AppOptions in one pass from left to right, then checks that the
 * chosen options fit together. Switches without a value are handled in the loop itself, while
 * options with a value go through a table of small setters that return an error text, empty on
 * success. The first error ends the pass, so the options may then be half filled and count only
 * when ok() holds.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace tumbletop {

namespace {

constexpr int kMaxScreenSide = 16384;

// Accepts only text that is a number from end to end. from_chars takes no sign or leading space
// for an unsigned type, so "-5" and " 5" fail; "12a" fails because parsing stops before the end,
// and a number over 64 bits fails through ec.
std::optional<std::uint64_t> parseUnsigned(const std::string& text) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first x, so "1280x800" gives 1280 and 800, while "1280x800x2" fails because
// "800x2" is no number. The outputs are written only on success, which keeps the defaults intact
// after a bad value.
bool parseScreen(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto w = parseUnsigned(text.substr(0, x));
    auto h = parseUnsigned(text.substr(x + 1));
    // The upper bound is checked while the values are still 64 bits wide, so the casts to int
    // below cannot lose anything.
    if (!w || !h || *w == 0 || *h == 0 || *w > kMaxScreenSide || *h > kMaxScreenSide) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

bool validHost(const std::string& spec) {
    return spec == "sim" || spec == "sim:MI" || spec == "sim:VIVO" || spec == "sim:OPPO";
}

using ValueOption = std::function<std::string(AppOptions&, const std::string&)>;  // returns an error

const std::map<std::string, ValueOption>& valueOptions() {
    // Built on the first call and shared afterwards. parseAppOptions compares an iterator from one
    // call with end() from another, which is valid only because both calls return the same map.
    static const std::map<std::string, ValueOption> table = {
        {"--script",
         [](AppOptions& o, const std::string& v) {
             o.script = v;
             return std::string();
         }},
        {"--seed",
         [](AppOptions& o, const std::string& v) {
             // A failed parse leaves the seed empty, the same state as no seed given; only the
             // returned error tells the two apart.
             o.seed = parseUnsigned(v);
             return o.seed ? std::string() : "--seed takes a whole number, not '" + v + "'";
         }},
        {"--screen",
         [](AppOptions& o, const std::string& v) {
             return parseScreen(v, o.screenWidth, o.screenHeight)
                        ? std::string()
                        : "--screen takes WIDTHxHEIGHT in pixels (e.g. 1280x800), not '" + v + "'";
         }},
        {"--data-dir",
         [](AppOptions& o, const std::string& v) {
             o.dataDir = v;
             return std::string();
         }},
        {"--assets",
         [](AppOptions& o, const std::string& v) {
             o.assets = v;
             return std::string();
         }},
        {"--package",
         [](AppOptions& o, const std::string& v) {
             o.package = v;
             return std::string();
         }},
        {"--log",
         [](AppOptions& o, const std::string& v) {
             o.logFile = v;
             return std::string();
         }},
        {"--scene",
         [](AppOptions& o, const std::string& v) {
             o.scene = v;
             return std::string();
         }},
        {"--screenshot",
         [](AppOptions& o, const std::string& v) {
             o.screenshot = v;
             return std::string();
         }},
        {"--host",
         [](AppOptions& o, const std::string& v) {
             // Stored before it is checked, so a refused name stays in the options beside the
             // error.
             o.host = v;
             return validHost(v) ? std::string() : "--host takes sim, sim:MI, sim:VIVO or sim:OPPO, not '" + v + "'";
         }},
    };
    return table;
}

}  // namespace

ParsedOptions parseAppOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    AppOptions& o = parsed.options;
    for (std::size_t i = 0; i < args.size() && parsed.ok(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first = splits, so "--log=a=b" gives the value "a=b". Names with a single dash
        // are never split: "-h=1" stays whole and ends as an unknown option.
        if (auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "--headless" || name == "--fullscreen" || name == "--debug-overlay" || name == "--help" ||
            name == "-h" || name == "--version") {
            // Even an empty value is refused here, so "--headless=" is an error.
            if (inlineValue)
                parsed.error = name + " takes no value";
            else if (name == "--headless")
                o.headless = true;
            else if (name == "--fullscreen")
                o.fullscreen = true;
            else if (name == "--debug-overlay")
                o.debugOverlay = true;
            else if (name == "--version")
                o.version = true;
            else
                o.help = true;
            continue;
        }
        auto option = valueOptions().find(name);
        if (option == valueOptions().end()) {
            parsed.error =
                name.starts_with("-") ? "unknown option '" + name + "'" : "unexpected argument '" + name + "'";
            break;
        }
        if (!inlineValue) {
            // A following option means the value was forgotten; "-" and "-5" are values.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                parsed.error = name + " needs a value";
                break;
            }
            // Steps over the value so that the loop does not read it again as an option.
            inlineValue = args[++i];
        }
        // An option given twice runs its setter twice, and the later value wins.
        parsed.error = option->second(o, *inlineValue);
    }
    // Help and version skip the checks of combinations, so "--headless --help" is accepted without
    // a script. An error found in the loop still comes first, wherever --help stands.
    if (!parsed.ok() || o.help || o.version) return parsed;
    // Headless and script are needed together: each one alone is an error. One message is reported
    // at most, in the order of these branches.
    if (o.headless && !o.script)
        parsed.error = "--headless needs --script FILE (or - for standard input)";
    else if (o.script && !o.headless)
        parsed.error = "--script runs only with --headless";
    else if (o.package && o.assets)
        parsed.error = "--package and --assets both name the packaged data; give one";
    return parsed;
}

std::string appUsage() {
    return "usage: tumbletop [options]\n"
           "  --headless              run with no window and no sound device (needs --script)\n"
           "  --script FILE|-         run the commands in FILE (- = standard input), then exit\n"
           "  --seed N                seed of the game's random generator (reproducible runs)\n"
           "  --screen WxH            screen size in pixels (default 1280x800)\n"
           "  --data-dir DIR          folder of the stored preferences (default: the user's data folder)\n"
           "  --assets DIR            packaged data folder to use instead of the built-in one\n"
           "  --package ZIP           play from a package's data and fonts alone (a zip holding assets/, as\n"
           "                          the phone's does), unpacked into the data folder\n"
           "  --log FILE              append the log to FILE instead of standard error\n"
           "  --scene NAME            start in this scene (default: build index 0)\n"
           "  --fullscreen            open the window full screen (F11 switches it on and off)\n"
           "  --debug-overlay         show the debug windows from the start (F12 shows and hides them)\n"
           "  --screenshot FILE       save a PNG of the first frame (after the script, if any) and exit\n"
           "  --host sim[:MI|:VIVO|:OPPO]  run beside a simulated ad host\n"
           "  --help                  show this text\n"
           "  --version               show the version\n";
}

}  // namespace tumbletop
