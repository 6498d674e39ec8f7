// The path drawn through a grid of cells as an object moves over them.
#include <gtest/gtest.h>

#include "minigames/paint/PaletteDialog.h"
#include "tests/minigames/paint/PaintWorld.h"

namespace tumbletop {
namespace {

// The cell's trigger hook, reachable from the test (the moving object's entry).
struct Cell : PaintPath {
    void enter() { onTriggerEnter2D({}); }
};

constexpr const char* kPieces[] = {"center", "up", "down", "left", "right"};

// A 3 x 3 grid "Grid" of cells "C<column><row>", 100 units apart, row 0 at the bottom.
void buildGrid(engine::Engine& e) {
    engine::SceneObject& grid = e.createObject("Grid");
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) {
            engine::SceneObject& cell = e.createObject("C" + std::to_string(col) + std::to_string(row), &grid);
            cell.transform().setLocalPosition({col * 100.0f, row * 100.0f, 0});
            for (const char* piece : kPieces) e.createObject(piece, &cell).setActive(false);
            cell.addComponent<Cell>();
        }
}

struct GridWorld : testing::PaintWorld {
    GridWorld() {
        engine().scenes().add("Grid", 91, buildGrid);
        load("Grid");
        frame();
    }
    void enter(const std::string& cell) { static_cast<Cell*>(get<PaintPath>("Grid/" + cell))->enter(); }
    // The lit pieces of a cell, as "center up ...".
    std::string lit(const std::string& cell) {
        std::string out;
        for (const char* piece : kPieces)
            if (find("Grid/" + cell)->findChild(piece)->activeSelf())
                out += (out.empty() ? "" : " ") + std::string(piece);
        return out;
    }
};

TEST(PaintPath, TheFirstCellOnlyStartsThePathAndTheSameCellTwiceChangesNothing) {
    GridWorld w;
    EXPECT_EQ(w.get<PaintPath>("Grid/C11")->actualPos, "C11");
    EXPECT_FALSE(PaintPath::anteriorPos.has_value());
    w.enter("C00");
    EXPECT_EQ(PaintPath::anteriorPos, "C00");
    EXPECT_EQ(w.lit("C00"), "");
    w.enter("C00");
    EXPECT_EQ(w.lit("C00"), "");
    w.enter("C10");  // moving on lights both centres and the link between them
    EXPECT_EQ(w.lit("C00"), "center right");
    EXPECT_EQ(w.lit("C10"), "center left");
    w.enter("C10");
    EXPECT_EQ(w.lit("C10"), "center left");
}

TEST(PaintPath, MovingOnDrawsPieceByPieceAndMovingBackErasesThePieceLeft) {
    GridWorld w;
    for (const char* cell : {"C00", "C10", "C11", "C12"}) w.enter(cell);
    EXPECT_EQ(w.lit("C10"), "center up left");
    EXPECT_EQ(w.lit("C11"), "center up down");
    EXPECT_EQ(w.lit("C12"), "center down");
    w.enter("C11");  // back onto the path
    EXPECT_EQ(w.lit("C12"), "");
    EXPECT_EQ(w.lit("C11"), "center down");
    w.enter("C01");  // on to the left
    EXPECT_EQ(w.lit("C11"), "center down left");
    EXPECT_EQ(w.lit("C01"), "center right");
}

TEST(PaintPath, AMissingPreviousCellStartsANewPath) {
    GridWorld w;
    w.enter("C00");
    w.enter("C10");
    PaintPath::anteriorPos = "NoSuchCell";
    w.enter("C22");
    EXPECT_EQ(PaintPath::anteriorPos, "C22");
    EXPECT_EQ(w.lit("C22"), "");
    w.enter("C21");
    EXPECT_EQ(w.lit("C22"), "center down");
    EXPECT_EQ(w.lit("C21"), "center up");
}

}  // namespace
}  // namespace tumbletop
