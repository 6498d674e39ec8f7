/*
 * Runs the speech program as a child process, gathers what it prints, and finds language changes
 * in that transcript. The first function returns the exit result with the printed text; the second
 * takes such text and does no input or output of its own. Output is read to its end before the
 * child is waited for, an order the pipe depends on.
 */
#include "tools/voices/Espeak.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <regex>

extern char** environ;

namespace tumbletop::voices {

EspeakRun runEspeak(const std::string& program, const EspeakVoice& voice, const std::string& text,
                    const std::filesystem::path& wav) {
    // These strings are named because the argument array holds bare pointers into them;
    // temporaries would be gone before the child starts.
    const std::string speed = std::to_string(voice.wordsPerMinute);
    const std::string amplitude = std::to_string(voice.amplitude);
    const std::string out = wav.string();
    // -x prints the phonemes while -w writes the sound; "--" keeps text from being read as options.
    std::vector<const char*> argv = {
        program.c_str(), "-v", voice.voice.c_str(), "-s",   speed.c_str(), "-a", amplitude.c_str(), "-x", "-w",
        out.c_str(),     "--", text.c_str(),        nullptr};
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {false, std::string("pipe failed: ") + std::strerror(errno)};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // Errors share the pipe with the phonemes, so on failure the returned output holds the
    // program's own message.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, program.c_str(), &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read loop would not see the end of the output
    // after the child exits.
    close(pipeFds[1]);
    // The spawn call returns its error number directly, so that value and not errno goes to
    // strerror.
    if (spawned != 0) {
        close(pipeFds[0]);
        return {false, "cannot start " + program + ": " + std::strerror(spawned)};
    }

    std::string output;
    char buffer[512];
    // Draining the pipe before waiting avoids a deadlock: a child that fills the pipe would block
    // while the parent waited for it to exit. An interrupted read is retried.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        output.append(buffer, size_t(n));
    }
    close(pipeFds[0]);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal did not exit normally, so it counts as failed too.
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
    if (!ok && output.empty()) output = program + " failed";
    return {ok, output};
}

std::vector<std::string> languageSwitches(const std::string& phonemes, const std::string& ownLanguage) {
    static const std::regex marker(R"(\(([a-z]{2,3}(-[a-zA-Z0-9]+)*)\))");
    std::vector<std::string> found;
    for (std::sregex_iterator it(phonemes.begin(), phonemes.end(), marker), end; it != end; ++it) {
        // With "fr-fr" as the own language, "(fr)" is ignored because "fr-fr" begins with "fr-",
        // while "(en)" is kept, and only once however often it occurs.
        const std::string language = (*it)[1];
        // The closing marker switches back to the voice itself.
        if (language != ownLanguage && ownLanguage.rfind(language + "-", 0) != 0 &&
            std::find(found.begin(), found.end(), language) == found.end()) {
            found.push_back(language);
        }
    }
    return found;
}

}  // namespace tumbletop::voices
