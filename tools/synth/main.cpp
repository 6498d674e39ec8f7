// tumbletop_synth: renders the game's sound effects, xylophone notes and music.
//
//   tumbletop_synth --out GENERATED_DIR --group sfx|notes|music [--stamp FILE]
//
// Writes sounds/<group>/<name>.wav for every clip of the group. A clip that
// comes out silent, clipped or off-centre fails the run, naming the clip.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "tools/audio/Levels.h"
#include "tools/audio/Wav.h"
#include "tools/synth/Clips.h"

// Stops at the first bad clip. Returns 2 for wrong usage, 1 for a failed clip or an empty group,
// and 0 on success. Clips written before a failure stay on disk, but the stamp is written only
// once the whole group has succeeded.
int main(int argc, char** argv) {
    using namespace tumbletop;
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    // The program name counts in argc, so complete option and value pairs make it odd; an even
    // count means an option has lost its value.
    if (argc % 2 == 0 || !args.count("--out") || !args.count("--group")) {
        std::cerr << "usage: tumbletop_synth --out GENERATED_DIR --group sfx|notes|music [--stamp FILE]\n";
        return 2;
    }
    const std::filesystem::path out = args["--out"];
    const std::string group = args["--group"];

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::filesystem::path> written;
    double seconds = 0;
    for (const synth::ClipRecipe& recipe : synth::allClips()) {
        if (recipe.group != group) continue;
        const std::filesystem::path file = out / (recipe.resourcePath() + ".wav");
        std::string problem;
        try {
            const audio::MonoClip clip = audio::toClip(recipe.render(), synth::kSampleRate);
            problem = audio::findProblem(clip);
            seconds += clip.seconds();
            // Only a clip that passed the check is written, and a write failure lands in the same
            // string, so one test below handles both.
            if (problem.empty()) audio::writeWav(file, clip, &problem);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (!problem.empty()) {
            std::error_code ec;
            // Removes any file at this path, including one from an earlier run, so that a stale
            // clip cannot pass for the new one. The error code form keeps a failed removal from
            // throwing and hiding the real problem.
            std::filesystem::remove(file, ec);
            std::cerr << "synth: " << recipe.resourcePath() << ": " << problem << '\n';
            return 1;
        }
        written.push_back(file);
    }
    // Catches a misspelt group name, which would otherwise look like a successful run that made
    // nothing.
    if (written.empty()) {
        std::cerr << "synth: no clips in group \"" << group << "\"\n";
        return 1;
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("synth: %s, %zu clips (%.1f s of sound) in %.1f s\n", group.c_str(), written.size(), seconds, elapsed);
    if (args.count("--stamp")) {
        std::ofstream stamp(args["--stamp"], std::ios::trunc);
        for (const auto& f : written) stamp << f.string() << '\n';
    }
    return 0;
}
