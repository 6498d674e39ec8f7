#pragma once
// What each balance scale asks for, by mode: a plain number (1..9), a sum
// b + c (2..9) or a difference b - c (1..7). Plain C++: the draws come from a
// generator the caller passes (anything with `int range(int a, int b)`
// drawing from [a, b), returning a when b <= a).
#include <string>

namespace tumbletop {

inline constexpr int kModeSums = 1;
inline constexpr int kModeDifferences = 2;  // any other mode: plain numbers

struct ScaleTarget {
    int count = 0;      // copies the scale needs
    std::string label;  // what the scale shows: "7", "4 + 3", "7 - 2"
};

template <class Generator>
ScaleTarget drawScaleTarget(int mode, Generator& random) {
    // The plain number is drawn in every mode, then replaced in the others.
    ScaleTarget t;
    t.count = random.range(1, 10);
    t.label = std::to_string(t.count);
    if (mode == kModeSums) {
        const int b = random.range(1, 7);
        const int c = random.range(1, 10 - b);
        t.count = b + c;
        t.label = std::to_string(b) + " + " + std::to_string(c);
    } else if (mode == kModeDifferences) {
        const int b = random.range(2, 9);
        const int c = random.range(1, b - 1);  // b = 2 gives 1
        t.count = b - c;
        t.label = std::to_string(b) + " - " + std::to_string(c);
    }
    return t;
}

}  // namespace tumbletop
