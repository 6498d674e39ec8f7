/*
 * Pure rules: results depend only on the arguments or the counter's two fields.
 */
#include "minigames/jump/JumpRules.h"

namespace tumbletop::jump {

int JumpCounter::tap() {
    if (!_CAN_JUMP) return 0;
    // Tested before the increment: the second tap still returns 2, but the third finds the jump
    // locked.
    if (_JUMPS == 1) _CAN_JUMP = false;
    return ++_JUMPS;
}

float nextPlatformIn(int count) {
    if (count <= 20) return 3.0f;
    if (count <= 30) return 3.5f;
    if (count <= 40) return 4.0f;
    if (count <= 50) return 4.5f;
    if (count <= 60) return 5.0f;
    return 5.5f;
}

BestScore bestAfter(int coins, int storedBest) {
    if (coins >= storedBest) return {coins, true};
    return {storedBest, false};
}

}  // namespace tumbletop::jump
