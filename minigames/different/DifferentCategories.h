#pragma once
// The picture categories of odd one out, in the game's order (index 0 is
// the first), and the pairs a child could not tell apart. Plain data: no
// engine.
//
// Birds (11) are animals of the farm (3) and fly (13), so they are never the
// odd one among farm animals or flying things; fruit (8) and vegetables (10)
// are too close to be set against each other. The other way round works:
// among birds a cow or a plane is plainly the odd one.
#include <string>
#include <vector>

namespace tumbletop {

struct PictureCategory {
    std::string name;                   // what a parent would call it
    std::vector<std::string> pictures;  // art catalogue names
};

const std::vector<PictureCategory>& differentCategories();

// True when pictures of `odd` must never be the odd one among `main`.
bool isExcludedPair(int main, int odd);

}  // namespace tumbletop
