/*
 * Builds the table of sound clips, pairing each group and name with the function that makes its
 * samples, which runs only when a caller invokes render.
 */
#include "tools/synth/Clips.h"

#include "tools/synth/Effects.h"
#include "tools/synth/Tunes.h"

namespace tumbletop::synth {

const std::vector<ClipRecipe>& allClips() {
    // Built once on the first call; the returned reference stays valid until the program ends.
    static const std::vector<ClipRecipe> clips = [] {
        std::vector<ClipRecipe> list = {
            {"sfx", "win", winSound},
            {"sfx", "lose", loseSound},
            {"sfx", "right", rightSound},
            {"sfx", "wrong", wrongSound},
            {"sfx", "touch", touchSound},
            {"sfx", "pop", popSound},
            {"sfx", "coin", coinSound},
            {"sfx", "jump", jumpSound},
            {"sfx", "hurt", hurtSound},
            {"sfx", "water", waterSound},
            {"sfx", "dropin", dropInSound},
            {"sfx", "goal", goalSound},
            {"sfx", "puck_wall", puckWallSound},
            {"sfx", "puck_mallet", puckMalletSound},
            {"music", "twinkle", twinkle},
            {"music", "frere_jacques", frereJacques},
            {"music", "mary_lamb", maryLamb},
            {"music", "ode_to_joy", odeToJoy},
        };
        for (int key = 1; key <= 8; ++key) {
            // The key is captured by value because the stored function runs long after the loop
            // variable is gone.
            list.push_back({"notes", std::to_string(key), [key] { return xylophoneNote(key); }});
        }
        return list;
    }();
    return clips;
}

}  // namespace tumbletop::synth
