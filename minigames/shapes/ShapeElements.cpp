#include "minigames/shapes/ShapeElements.h"

namespace tumbletop {

// Chosen from a larger set on the review sheet (the ShapesSheet scene): blobs
// (snail, turtle, penguin, pear) and look-alikes (dog and cat, snake and
// swan, tree and mushroom, carrot and rocket) were left out, and so was the
// house, which the exit button shows.
const std::vector<std::string>& shapeElements() {
    static const std::vector<std::string> elements = {
        "animal/elephant", "animal/giraffe",    "animal/rabbit",    "animal/horse",     "animal/camel",
        "animal/crab",     "animal/octopus",    "animal/butterfly", "animal/whale",     "animal/dolphin",
        "animal/dinosaur", "animal/kangaroo",   "animal/flamingo",  "object/key",       "object/umbrella",
        "school/scissors", "music/guitar",      "object/anchor",    "object/hammer",    "object/bell",
        "object/crown",    "object/trophy",     "object/tent",      "nature/pine",      "nature/cactus",
        "nature/star",     "nature/moon",       "heart/red",        "nature/lightning", "nature/snowman",
        "vehicle/rocket",  "vehicle/plane",     "vehicle/bicycle",  "vehicle/boat",     "vehicle/helicopter",
        "object/shoe",     "object/hat",        "object/shirt",     "fruit/banana",     "fruit/cherries",
        "body/hand",       "nature/maple_leaf", "object/chair",     "kitchen/teapot"};
    return elements;
}

}  // namespace tumbletop
