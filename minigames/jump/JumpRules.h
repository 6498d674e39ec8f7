#pragma once
// The jumper's rules that need no engine: the jump counter, the spawn
// rhythm and the best score. Tested on their own.
namespace tumbletop::jump {

// A tap jumps from the ground and once more in the air; then nothing until
// the pet lands.
struct JumpCounter {
    bool _CAN_JUMP = true;
    int _JUMPS = 0;

    // The jump a tap makes: 1 from the ground, 2 in the air, 0 none.
    int tap();
    void land() {
        _CAN_JUMP = true;
        _JUMPS = 0;
    }
};

// Seconds until the next platform once `count` platforms have come: they
// come less and less often, so the gaps widen as the game goes on.
float nextPlatformIn(int count);

struct BestScore {
    int best = 0;
    bool isNew = false;
};
// Equalling the stored best counts as a new best.
BestScore bestAfter(int coins, int storedBest);

}  // namespace tumbletop::jump
