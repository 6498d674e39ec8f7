/*
 * Holds the picture lists for odd one out and the rule on which two lists may meet in one puzzle.
 * The two functions are tied together by position: a category is known by its index in the list,
 * and the rule names its pairs by those same indices. The game also stores the index of the
 * category reached, so the order of the list matters beyond this code.
 */
#include "minigames/different/DifferentCategories.h"

#include <array>
#include <utility>

namespace tumbletop {

const std::vector<PictureCategory>& differentCategories() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference. The row has four cards, one of them odd, so a category needs at least three
    // pictures to avoid repeats; the shortest here, "bath time", has five.
    static const std::vector<PictureCategory> categories = {
        {"clothes",
         {"object/shirt", "object/dress", "object/trousers", "object/sock", "object/cap", "object/scarf",
          "object/gloves", "object/boot"}},
        {"instruments",
         {"music/guitar", "music/violin", "music/trumpet", "music/drum", "music/piano", "music/saxophone",
          "music/accordion", "music/banjo"}},
        {"sea animals",
         {"animal/fish", "animal/whale", "animal/octopus", "animal/crab", "animal/dolphin", "animal/shark",
          "animal/tropical_fish", "animal/pufferfish"}},
        {"farm animals", {"animal/cow", "animal/pig", "animal/sheep", "animal/horse", "animal/goat", "animal/donkey"}},
        {"cars and trucks",
         {"vehicle/car", "vehicle/bus", "vehicle/taxi", "vehicle/truck", "vehicle/tractor", "vehicle/fire_engine",
          "vehicle/ambulance", "vehicle/police_car"}},
        {"sweets",
         {"food/cake", "food/cupcake", "food/doughnut", "food/lollipop", "food/ice_cream", "food/cookie",
          "food/chocolate", "food/sweet"}},
        {"flowers",
         {"nature/flower", "nature/rose", "nature/tulip", "nature/sunflower", "nature/hibiscus", "nature/bouquet"}},
        {"balls", {"ball/soccer", "ball/basketball", "ball/tennis", "ball/baseball", "ball/volleyball", "ball/rugby"}},
        {"fruit",
         {"fruit/apple", "fruit/banana", "fruit/strawberry", "fruit/pear", "fruit/cherries", "fruit/grape",
          "fruit/watermelon", "fruit/pineapple", "fruit/lemon"}},
        {"school things",
         {"school/pencils", "school/ruler", "school/scissors", "school/backpack", "school/books", "school/crayon",
          "school/paperclip", "school/triangle_ruler"}},
        {"vegetables",
         {"vegetable/carrot", "vegetable/broccoli", "vegetable/corn", "vegetable/potato", "vegetable/cucumber",
          "vegetable/onion", "vegetable/aubergine", "vegetable/garlic"}},
        {"birds", {"animal/owl", "animal/parrot", "animal/flamingo", "animal/peacock", "animal/bird", "animal/chick"}},
        {"bath time", {"object/toothbrush", "object/soap", "object/bathtub", "object/shower", "object/sponge"}},
        {"things that fly",
         {"vehicle/plane", "vehicle/helicopter", "vehicle/rocket", "object/balloon", "object/kite", "vehicle/parachute",
          "vehicle/flying_saucer"}},
    };
    return categories;
}

bool isExcludedPair(int main, int odd) {
    // Each pair is main first, odd second, and is matched in that direction only: (3, 11) is
    // excluded but (11, 3) is allowed, while 8 and 10 are listed both ways. A category inserted
    // before one of these shifts the indices, and the pairs must follow.
    static constexpr std::array<std::pair<int, int>, 4> kExcluded = {{{3, 11}, {13, 11}, {8, 10}, {10, 8}}};
    for (const auto& [m, o] : kExcluded)
        if (m == main && o == odd) return true;
    return false;
}

}  // namespace tumbletop
