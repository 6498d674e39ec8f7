/*
 * Holds the fixed table of find-the-differences levels and derives from each one the left picture,
 * the right picture and four touch areas. Small makers turn short rows into items and changes, and
 * makeLevels assembles them once, on the first call of differenceLevels. A change names its item
 * by position in the level's item list, so inserting or reordering items means renumbering that
 * level's changes. rightPicture and differenceAreas both start from the unchanged left picture and
 * read the same changes, which keeps what is drawn and what can be touched in step.
 */
#include "minigames/differences/DifferenceLevels.h"

#include <algorithm>

namespace tumbletop {

namespace {

// Square picture, placed by its centre. With size 80 at x 140 it spans 100 to 180, inside the
// picture's edge at 210.
PictureItem pic(std::string art, float x, float y, float size) {
    PictureItem i;
    i.art = std::move(art);
    i.x = x;
    i.y = y;
    i.width = i.height = size;
    return i;
}

// The picture in one colour: balloons, stars and snowflakes that can change colour.
PictureItem shade(std::string art, float x, float y, float size, PictureColour colour) {
    // Goes through pic for the placement, then switches to one-colour drawing, so that a later
    // change of tint is a change of the whole shape.
    PictureItem i = pic(std::move(art), x, y, size);
    i.silhouette = true;
    i.tint = colour;
    return i;
}

// Leaves art empty, which is what marks an item as a plain panel. A radius of half the side makes
// a disc, as with the 64 by 64 panel of radius 32 in the street level.
PictureItem panel(float x, float y, float width, float height, PictureColour colour, float radius = 0) {
    PictureItem i;
    i.x = x;
    i.y = y;
    i.width = width;
    i.height = height;
    i.tint = colour;
    i.cornerRadius = radius;
    return i;
}

// These makers fill Difference by position: kind, item, art, tint, dx, dy. Reordering the struct's
// fields would silently put values in the wrong place or stop the build.
Difference missing(int item) {
    return {DifferenceKind::Missing, item, {}, {}, 0, 0};
}
// In the table below this points at items made by shade or panel, whose look comes from the tint.
Difference recolour(int item, PictureColour c) {
    return {DifferenceKind::Recoloured, item, {}, c, 0, 0};
}
// Only the art changes; the new picture takes over the old one's place, size and other settings.
Difference swapTo(int item, std::string art) {
    return {DifferenceKind::Swapped, item, std::move(art), {}, 0, 0};
}
// The shift is relative and y points upwards, so move(5, 0, -65) lowers item 5 by 65 units.
Difference move(int item, float dx, float dy) {
    return {DifferenceKind::Moved, item, {}, {}, dx, dy};
}
Difference mirror(int item) {
    return {DifferenceKind::Mirrored, item, {}, {}, 0, 0};
}

// Ground, water and tables reach the picture's rounded corners.
constexpr float kEdgeRadius = 24;

// The order here is the level number: the game stores a number from 1 and looks up pictures and
// overlay by it, so a level inserted in the middle changes what a stored number shows. Give every
// level four changes; an omitted one would default to Missing on item 0 and remove the first item.
// Keep the areas of a level's changes apart too, because a touch counts for the first area that
// contains it.
std::vector<DifferenceLevel> makeLevels() {
    std::vector<DifferenceLevel> levels;
    // Counting from 0 with the ground panel, item 8 is the flower, 6 the sheep, 7 the chicken and
    // 2 the cloud, which slides from x -120 to -50.
    levels.push_back(
        {"farm",
         {rgb(170, 225, 255),
          {panel(0, -120, 420, 180, rgb(140, 210, 110), kEdgeRadius), pic("nature/sun", 140, 140, 80),
           pic("nature/cloud", -120, 150, 90), pic("object/house", -110, 15, 110), pic("nature/tree", 125, 15, 100),
           pic("animal/cow", -110, -130, 100), pic("animal/sheep", 10, -110, 90), pic("animal/chicken", 135, -130, 80),
           pic("nature/flower", 10, 0, 50)}},
         {missing(8), swapTo(6, "animal/goat"), mirror(7), move(2, 70, 0)}});
    // The tropical fish, item 5, sinks from y 0 to -65. Its lower edge ends at -105, just above
    // the shell's upper edge at -115.
    levels.push_back(
        {"sea",
         {rgb(90, 180, 240),
          {panel(0, -170, 420, 80, rgb(245, 220, 150), kEdgeRadius), pic("animal/whale", -110, 120, 110),
           pic("animal/fish", 115, 140, 80), pic("animal/octopus", 0, 20, 100), pic("animal/jellyfish", -130, -20, 80),
           pic("animal/tropical_fish", 135, 0, 80), pic("animal/crab", -110, -150, 80),
           shade("nature/star", 20, -150, 70, rgb(255, 140, 40)), pic("nature/shell", 135, -150, 70)}},
         {missing(6), recolour(7, rgb(180, 80, 220)), swapTo(2, "animal/pufferfish"), move(5, 0, -65)}});
    // There is no ground panel here, so item 0 is the moon itself. Of the two stars only item 3
    // changes colour.
    levels.push_back({"space",
                      {rgb(30, 30, 80),
                       {pic("nature/moon", -120, 130, 90), pic("nature/earth", 115, 120, 110),
                        pic("vehicle/rocket", 0, 0, 110), shade("nature/star", -145, -10, 60, rgb(255, 220, 60)),
                        shade("nature/star", 145, -20, 50, rgb(255, 250, 200)), pic("nature/comet", -100, -135, 90),
                        pic("face/alien", 105, -135, 90), pic("nature/sparkles", 0, 155, 50)}},
                      {missing(5), mirror(2), swapTo(0, "nature/full_moon"), recolour(3, rgb(255, 110, 200))}});
    // The spoon, item 7, moves from x -60 to 10, where its right edge at 40 meets the left edge of
    // the fork.
    levels.push_back(
        {"breakfast",
         {rgb(255, 240, 210),
          {panel(0, -65, 400, 270, rgb(230, 170, 120), 30), pic("kitchen/plate", 0, -40, 130),
           pic("food/pancakes", 0, -30, 80), pic("kitchen/cup", -145, -40, 70), pic("kitchen/teapot", -120, 135, 100),
           pic("food/bread", 130, 135, 90), pic("food/egg", 145, -40, 60), pic("kitchen/spoon", -60, -155, 60),
           pic("kitchen/fork", 70, -155, 60), pic("food/juice", 10, 135, 70)}},
         {missing(6), swapTo(3, "food/milk"), move(7, 70, 0), swapTo(5, "food/croissant")}});
    levels.push_back({"park",
                      {rgb(180, 230, 255),
                       {panel(0, -140, 420, 140, rgb(120, 200, 90), kEdgeRadius), pic("nature/tree", -130, 20, 120),
                        shade("object/balloon", 125, 135, 80, rgb(240, 50, 60)), pic("object/kite", -20, 150, 80),
                        pic("animal/dog", -110, -135, 90), pic("animal/bird", 125, 20, 70),
                        pic("object/slide", 15, -20, 100), pic("nature/tulip", 130, -140, 60)}},
                      {recolour(2, rgb(60, 120, 255)), missing(5), swapTo(4, "animal/cat"), move(3, -70, 0)}});
    // The strawberry, item 8, moves to x 70 and then overlaps the basket, which reaches from -70
    // to 70. It stays visible because it comes later in the list and is drawn on top.
    levels.push_back(
        {"fruit",
         {rgb(255, 225, 180),
          {pic("object/basket", 0, -115, 140), pic("fruit/apple", -130, 135, 80), pic("fruit/banana", 0, 135, 80),
           pic("fruit/grape", 130, 135, 80), pic("fruit/pear", -130, 10, 80), pic("fruit/watermelon", 0, 10, 90),
           pic("fruit/cherries", 130, 10, 80), pic("fruit/pineapple", -140, -135, 80),
           pic("fruit/strawberry", 140, -135, 70)}},
         {swapTo(1, "fruit/green_apple"), missing(6), swapTo(2, "fruit/lemon"), move(8, -70, 0)}});
    // Item 3 is a small plain panel used as a toy block, so it can be recoloured like a
    // silhouette.
    levels.push_back(
        {"toys",
         {rgb(220, 200, 255),
          {panel(0, -150, 420, 120, rgb(200, 160, 120), kEdgeRadius), pic("object/teddy", -120, 100, 110),
           pic("object/ball", 125, 125, 80), panel(10, 115, 70, 70, rgb(240, 70, 70), 12),
           pic("object/yoyo", -135, -40, 70), pic("object/puzzle", 125, -20, 80), pic("music/drum", -60, -145, 80),
           pic("face/robot", 80, -145, 80), pic("vehicle/racing_car", 0, -35, 80)}},
         {recolour(3, rgb(70, 200, 90)), missing(4), swapTo(2, "ball/basketball"), mirror(8)}});
    // The snake, item 7, rises from y -135 to -70. Its area then ends at -25, below the area of
    // the missing parrot, which starts at 0.
    levels.push_back({"safari",
                      {rgb(255, 230, 150),
                       {panel(0, -130, 420, 160, rgb(220, 190, 100), kEdgeRadius), pic("nature/sun", 140, 145, 80),
                        pic("nature/palm", -140, 60, 120), pic("animal/giraffe", 0, 45, 120),
                        pic("animal/parrot", 145, 45, 70), pic("animal/lion", -125, -125, 90),
                        pic("animal/elephant", 15, -125, 100), pic("animal/snake", 145, -135, 70)}},
                      {mirror(6), missing(4), swapTo(5, "animal/tiger"), move(7, 0, 65)}});
    levels.push_back(
        {"winter",
         {rgb(200, 225, 255),
          {panel(0, -130, 420, 160, rgb(250, 250, 255), kEdgeRadius), pic("nature/snowman", -115, -90, 120),
           pic("nature/pine", 140, 10, 110), pic("animal/penguin", 125, -135, 80), pic("object/igloo", 5, -40, 90),
           shade("nature/snowflake", -135, 135, 60, rgb(90, 150, 255)), pic("animal/polar_bear", -10, 140, 80)}},
         {missing(3), recolour(5, rgb(255, 120, 180)), swapTo(2, "nature/tree"), move(6, 70, 0)}});
    // The car moves by 60, giving an area that ends at x 5, while the area of the swapped bus
    // begins at 45.
    levels.push_back({"street",
                      {rgb(190, 230, 255),
                       {panel(0, -150, 420, 100, rgb(110, 110, 120), kEdgeRadius), pic("object/shop", -120, 55, 120),
                        pic("object/house_garden", 120, 55, 120), pic("nature/cloud", -40, 165, 80),
                        pic("vehicle/car", -110, -150, 90), pic("vehicle/bus", 105, -150, 100),
                        pic("vehicle/bicycle", -5, -35, 80), panel(145, 160, 64, 64, rgb(255, 210, 40), 32)}},
                      {move(4, 60, 0), missing(6), swapTo(5, "vehicle/tram"), recolour(7, rgb(255, 120, 40))}});
    levels.push_back(
        {"garden",
         {rgb(200, 240, 190),
          {panel(0, -170, 420, 80, rgb(170, 120, 80), kEdgeRadius), pic("nature/sunflower", -140, 30, 110),
           pic("nature/tulip", 140, 20, 90), pic("animal/butterfly", 0, 145, 80), pic("animal/bee", -135, 150, 60),
           pic("animal/ladybird", 0, 15, 70), pic("animal/snail", -110, -135, 80),
           pic("vegetable/mushroom", 110, -135, 80), pic("nature/leaf", 145, 150, 60)}},
         {mirror(6), missing(4), swapTo(2, "nature/rose"), move(3, 70, 0)}});
    // The blue balloon, item 4, drops from y 135 to 70; its area ends at 20, well above that of
    // the gift at -55.
    levels.push_back(
        {"party",
         {rgb(255, 220, 235),
          {panel(0, -140, 400, 140, rgb(255, 255, 255), 30), pic("food/birthday_cake", 0, -100, 120),
           shade("object/balloon", -145, 130, 80, rgb(240, 50, 60)),
           shade("object/balloon", -55, 150, 80, rgb(255, 210, 30)),
           shade("object/balloon", 140, 135, 80, rgb(60, 120, 255)), pic("object/gift", 140, -110, 90),
           pic("face/party", 40, 50, 80), pic("food/lollipop", -145, -110, 70), pic("food/ice_cream", -80, 20, 70)}},
         {recolour(3, rgb(70, 200, 90)), missing(7), swapTo(5, "object/teddy"), move(4, 0, -65)}});
    return levels;
}

// Edges instead of centre and size, because two boxes are joined by taking the smaller minimum and
// the larger maximum.
struct Box {
    float minX, minY, maxX, maxY;
};

Box boxOf(const PictureItem& i) {
    return {i.x - i.width * 0.5f, i.y - i.height * 0.5f, i.x + i.width * 0.5f, i.y + i.height * 0.5f};
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold references and
// pointers into it; the overlay templates do.
const std::vector<DifferenceLevel>& differenceLevels() {
    static const std::vector<DifferenceLevel> levels = makeLevels();
    return levels;
}

ComposedPicture leftPicture(const DifferenceLevel& level) {
    return level.picture;
}

// Applies the changes to a copy, so the level's own picture stays the left one. Changes to the
// same item add up, in the order they are listed.
ComposedPicture rightPicture(const DifferenceLevel& level) {
    ComposedPicture right = level.picture;
    std::vector<bool> removed(right.items.size(), false);
    for (const Difference& d : level.differences) {
        // A change whose index is outside the list is skipped, leaving the item out of the
        // comparison instead of reading past the end.
        if (d.item < 0 || d.item >= static_cast<int>(right.items.size())) continue;
        PictureItem& item = right.items[static_cast<std::size_t>(d.item)];
        switch (d.kind) {
            case DifferenceKind::Missing:
                // Only noted here; erasing now would shift the items that later changes refer to.
                removed[static_cast<std::size_t>(d.item)] = true;
                break;
            case DifferenceKind::Recoloured:
                item.tint = d.tint;
                break;
            case DifferenceKind::Swapped:
                item.art = d.art;
                break;
            case DifferenceKind::Moved:
                item.x += d.dx;
                item.y += d.dy;
                break;
            case DifferenceKind::Mirrored:
                // Toggled rather than set, so an item already mirrored on the left still differs
                // on the right.
                item.mirrored = !item.mirrored;
                break;
        }
    }
    // Removed last, so that the indices above stay those of the left picture.
    std::vector<PictureItem> kept;
    // Copies in list order, which is also the drawing order, so what overlapped what stays the
    // same.
    for (std::size_t i = 0; i < right.items.size(); ++i)
        if (!removed[i]) kept.push_back(right.items[i]);
    right.items = std::move(kept);
    return right;
}

// Works from the left picture's items, because a missing item no longer exists on the right and
// the indices there may have shifted.
std::array<DifferenceArea, 4> differenceAreas(const DifferenceLevel& level) {
    constexpr float kMargin = 10;  // fingers are wider than the picture's edge
    // A skipped change keeps a zero-sized area at the centre, so area k still belongs to change k.
    std::array<DifferenceArea, 4> areas{};
    for (std::size_t k = 0; k < areas.size(); ++k) {
        const Difference& d = level.differences[k];
        if (d.item < 0 || d.item >= static_cast<int>(level.picture.items.size())) continue;
        const PictureItem& item = level.picture.items[static_cast<std::size_t>(d.item)];
        Box b = boxOf(item);
        // A moved item can be touched where it was or where it went, so the area is the box round
        // both places. The farm's cloud, size 90, spans -165 to -75 and then -95 to -5, which
        // gives -165 to -5.
        if (d.kind == DifferenceKind::Moved) {
            PictureItem moved = item;
            moved.x += d.dx;
            moved.y += d.dy;
            Box m = boxOf(moved);
            b = {std::min(b.minX, m.minX), std::min(b.minY, m.minY), std::max(b.maxX, m.maxX),
                 std::max(b.maxY, m.maxY)};
        }
        // The centre is taken after joining the boxes; for that cloud it is -85, between the two
        // places.
        areas[k].x = (b.minX + b.maxX) * 0.5f;
        areas[k].y = (b.minY + b.maxY) * 0.5f;
        // The margin counts on both sides: the cloud's 160 becomes 180. The street's 64-unit disc
        // would get 84 and is raised to the minimum of 90.
        areas[k].width = std::max(b.maxX - b.minX + 2 * kMargin, kSmallestArea);
        areas[k].height = std::max(b.maxY - b.minY + 2 * kMargin, kSmallestArea);
    }
    return areas;
}

}  // namespace tumbletop
