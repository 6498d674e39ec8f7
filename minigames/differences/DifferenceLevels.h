#pragma once
// The pictures of find the differences, as plain data: each level is one
// composed picture (a coloured panel with pictures from the art catalogue
// placed on it) and four changes that turn it into the right-hand picture.
// The difference areas are derived from the changes, so they always sit
// over what differs. No engine here: the game turns these into objects.
#include <array>
#include <string>
#include <vector>

namespace tumbletop {

// Both pictures are squares of this side, in interface units, with the
// origin at their centre and y upwards.
inline constexpr float kPictureSide = 420;
// Small pictures still get an area a child's finger can hit.
inline constexpr float kSmallestArea = 90;

struct PictureColour {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const PictureColour&) const = default;
};

constexpr PictureColour rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

struct PictureItem {
    std::string art;     // art catalogue name; empty = a plain rounded panel in the tint
    float x = 0, y = 0;  // centre
    float width = 80, height = 80;
    PictureColour tint{};
    bool silhouette = false;  // the picture drawn in one colour: the tint
    bool mirrored = false;
    float cornerRadius = 0;  // plain panels only
    // Scenery (sky, ground, water) is drawn but never changed.
    bool operator==(const PictureItem&) const = default;
};

struct ComposedPicture {
    PictureColour background{};
    std::vector<PictureItem> items;  // drawn in order, later on top
    bool operator==(const ComposedPicture&) const = default;
};

enum class DifferenceKind { Missing, Recoloured, Swapped, Moved, Mirrored };

struct Difference {
    DifferenceKind kind = DifferenceKind::Missing;
    int item = 0;          // index into the picture's items
    std::string art;       // Swapped: the new picture
    PictureColour tint{};  // Recoloured: the new colour
    float dx = 0, dy = 0;  // Moved: the shift
};

struct DifferenceLevel {
    std::string theme;
    ComposedPicture picture;  // the left picture
    std::array<Difference, 4> differences;
};

struct DifferenceArea {
    float x = 0, y = 0;  // centre, picture units
    float width = 0, height = 0;
};

const std::vector<DifferenceLevel>& differenceLevels();

ComposedPicture leftPicture(const DifferenceLevel& level);
ComposedPicture rightPicture(const DifferenceLevel& level);
// Area k covers difference k in both pictures (a moved item: where it was and where it went).
std::array<DifferenceArea, 4> differenceAreas(const DifferenceLevel& level);

}  // namespace tumbletop
