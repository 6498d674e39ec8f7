// The xylophone played with fingers: which notes sound, which keys are
// dimmed and by which finger they are held, and where the bursts fly from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneDraw.h"
#include "minigames/xylophone/Game2_Xilofono.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop {
namespace {

using testing::MinigameWorld;

// Keys are numbered from 1, so key 3 is found at Canvas/Xylophone/Key3.
std::string keyPath(int key) {
    return "Canvas/Xylophone/Key" + std::to_string(key);
}

Game2_Xilofono& keyOf(MinigameWorld& w, int key) {
    auto* tecla = w.get<Game2_Xilofono>(keyPath(key));
    EXPECT_NE(tecla, nullptr) << key;
    return *tecla;
}

// The middle of key 1..8 on the screen.
glm::vec2 on(MinigameWorld& w, int key) {
    return w.get<engine::BoxCollider2D>(keyPath(key))->bounds().center();
}

// Above the bars, off every key.
constexpr glm::vec2 kOff{640, 790};

// One finger event. It lands on the middle of its key, so a Move from key 1 to key 2 jumps there
// with no points in between.
struct Touch {
    enum Kind { Down, Move, Up } kind;
    int finger;
    int key;  // 0: off every key
};

// One row of the table: what the fingers do, the notes that must follow, and which keys are still
// held after the last frame.
struct Sequence {
    const char* name;
    std::vector<std::vector<Touch>> frames;  // the touches of each frame
    std::vector<std::string> notes;          // in the order they sound
    std::vector<int> heldBy;                 // per key 1..8: the holding finger, -1 released
};

// The clips played so far that are notes, cut down to their number. The prefix is 13 characters
// long, so "sounds/notes/3" gives "3"; other sounds are left out.
std::vector<std::string> notesPlayed(const MinigameWorld& w) {
    std::vector<std::string> out;
    for (const auto& s : w.sounds())
        if (s.clip.rfind("sounds/notes/", 0) == 0) out.push_back(s.clip.substr(13));
    return out;
}

// Sends the touches of one inner list together and then runs one frame, so two Downs in a list
// reach the game in the same frame. An empty list just lets a frame pass. Fingers are not lifted
// at the end, so a later call can go on with them.
void play(MinigameWorld& w, const std::vector<std::vector<Touch>>& frames) {
    for (const auto& touches : frames) {
        for (const Touch& t : touches) {
            glm::vec2 p = t.key == 0 ? kOff : on(w, t.key);
            if (t.kind == Touch::Down) w.touchDown(t.finger, p);
            if (t.kind == Touch::Move) w.touchMove(t.finger, p);
            if (t.kind == Touch::Up) w.touchUp(t.finger, p);
        }
        w.frame();
    }
}

// Runs a frame after loading, before any touch is sent. Called again on the same world, it starts
// a new visit to the scene.
void open(MinigameWorld& w) {
    w.load("Game2_Xilofono");
    w.frame();
}

TEST(Xylophone, TouchSequencesGiveTheirNotesAndDimTheHeldKeys) {
    using T = Touch;
    // In the last case finger 0 stays on key 6 throughout, yet 6 sounds twice: finger 1 arriving
    // adds no note, but the key is let go as that finger comes and goes, and finger 0's next move
    // takes it again.
    const Sequence cases[] = {
        {"down on a key", {{{T::Down, 0, 3}}}, {"3"}, {-1, -1, 0, -1, -1, -1, -1, -1}},
        {"slide across three keys",
         {{{T::Down, 0, 1}}, {{T::Move, 0, 2}}, {{T::Move, 0, 3}}},
         {"1", "2", "3"},
         {-1, -1, 0, -1, -1, -1, -1, -1}},
        {"two fingers on two keys in one frame",
         {{{T::Down, 0, 2}, {T::Down, 1, 7}}},
         {"2", "7"},
         {-1, 0, -1, -1, -1, -1, 1, -1}},
        {"a chord released finger by finger",
         {{{T::Down, 0, 1}, {T::Down, 1, 3}, {T::Down, 2, 5}}, {{T::Up, 1, 3}}},
         {"1", "3", "5"},
         {0, -1, -1, -1, 2, -1, -1, -1}},
        {"a flick off a key releases it",
         {{{T::Down, 0, 4}}, {{T::Up, 0, 0}}},
         {"4"},
         {-1, -1, -1, -1, -1, -1, -1, -1}},
        {"a touch ending off every key", {{{T::Down, 0, 0}}, {{T::Up, 0, 0}}}, {}, {-1, -1, -1, -1, -1, -1, -1, -1}},
        {"a second finger neither replays a held key nor keeps it from being released",
         {{{T::Down, 0, 6}}, {{T::Down, 1, 5}}, {{T::Move, 1, 6}}, {{T::Up, 1, 6}}, {{T::Move, 0, 6}}},
         {"6", "5", "6"},
         {-1, -1, -1, -1, -1, 0, -1, -1}},
    };
    for (const Sequence& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no held key or recorded sound carries over from the case
        // before.
        MinigameWorld w;
        open(w);
        play(w, c.frames);
        // The whole list is compared, so an extra, repeated or misplaced note fails as surely as a
        // lacking one.
        EXPECT_EQ(notesPlayed(w), c.notes);
        for (int key = 1; key <= 8; ++key) {
            Game2_Xilofono& tecla = keyOf(w, key);
            // Keys count from 1 and the vector from 0: key 3 reads entry 2.
            const int finger = c.heldBy[static_cast<std::size_t>(key - 1)];
            EXPECT_EQ(tecla.fingerID, finger) << "key " << key;
            EXPECT_EQ(tecla.teclaIsTouched, finger != -1) << "key " << key;
            // A held key is dimmed to an alpha of 0.2, and a released one must be back at full 1.
            EXPECT_FLOAT_EQ(tecla.teclaSprite->color.a, finger != -1 ? 0.2f : 1.0f) << "key " << key;
        }
    }
}

// The side follows the shared COUNT, not the key. COUNT has to stand at 0 when this test begins:
// its three notes then go right, left, right and leave it at 3.
TEST(Xylophone, BurstsAlternateRightThenLeftAcrossKeysAndVisits) {
    MinigameWorld w;
    open(w);
    play(w, {{{Touch::Down, 0, 2}}});
    // The note starts in the very frame that sees the finger.
    ASSERT_EQ(w.sounds().size(), 1u);
    EXPECT_DOUBLE_EQ(w.sounds()[0].time, w->time().realtimeSinceStartup());
    Game2_Xilofono& second = keyOf(w, 2);
    EXPECT_TRUE(second.partycleRight->isPlaying());
    EXPECT_FALSE(second.partycleLeft->isPlaying());
    EXPECT_EQ(second.partycleRight->startColor, second.color);
    // The burst's position has a depth, the key's middle does not, so only x and y are compared.
    EXPECT_EQ(glm::vec2(second.partycleRight->transform().position()), on(w, 2));

    play(w, {{{Touch::Down, 1, 8}}});
    Game2_Xilofono& eighth = keyOf(w, 8);
    EXPECT_TRUE(eighth.partycleLeft->isPlaying());
    EXPECT_FALSE(eighth.partycleRight->isPlaying());
    EXPECT_EQ(eighth.partycleLeft->startColor, eighth.color);
    // Without this, the two colour checks would also pass if every key had the same colour.
    EXPECT_NE(eighth.color, second.color);

    // The count outlives the scene: the third note of the process goes right.
    play(w, {{{Touch::Up, 0, 2}, {Touch::Up, 1, 8}}});
    open(w);
    // The references taken above belong to the first visit, so key 5 is looked up afresh.
    play(w, {{{Touch::Down, 0, 5}}});
    EXPECT_TRUE(keyOf(w, 5).partycleRight->isPlaying());
    EXPECT_EQ(Game2_Xilofono::COUNT, 3);
}

TEST(Xylophone, KeysRiseFromC5ToC6LeftToRightAndEachTouchAreaIsItsWholeBar) {
    MinigameWorld w;
    open(w);
    float lastX = -1;
    for (int key = 1; key <= 8; ++key) {
        EXPECT_EQ(keyOf(w, key).teclaSound.name, "sounds/notes/" + std::to_string(key));
        EXPECT_TRUE(keyOf(w, key).teclaSound.valid()) << "the note is synthesized at build time";
        engine::Bounds2D b = w.get<engine::BoxCollider2D>(keyPath(key))->bounds();
        // Each bar must start to the right of where the one before it ended, so the bars may
        // neither overlap nor touch. The start value of -1 lets the first bar begin at 0.
        EXPECT_GT(b.min.x, lastX);
        lastX = b.max.x;
        // The top and bottom ends of a bar play it too.
        for (float y : {b.min.y + 4, b.max.y - 4}) {
            w.touchDown(0, {b.center().x, y});
            w.frame();
            EXPECT_TRUE(keyOf(w, key).teclaIsTouched) << key;
            // The finger is lifted before the next point, so every point is tested by a fresh
            // touch.
            w.touchUp(0, {b.center().x, y});
            w.frame();
        }
    }
}

// On a big screen the notes grow with the keys, not twice as much.
TEST(Xylophone, TheBurstsNotesKeepTheirSizeAgainstTheKeysOnEveryScreen) {
    // Returns the width of the widest drawn note over the width of its key. Both should be three
    // times as many pixels at 3840x2160 as at 1280x720, which leaves the ratio unchanged; notes
    // scaled twice would make it three times as large.
    auto noteOverKey = [](glm::ivec2 screen) {
        MinigameWorld w({.screen = screen});
        open(w);
        // Two more frames pass without new touches before the notes are measured.
        play(w, {{{Touch::Down, 0, 4}}, {}, {}});
        float widest = 0;
        const engine::DrawList list = engine::buildDrawList(w.engine());
        for (const engine::DrawPicture* p : list.all<engine::DrawPicture>())
            if (p->sprite.name == "music/note") widest = std::max(widest, glm::distance(p->quad[0], p->quad[3]));
        EXPECT_GT(widest, 0) << "no note drawn at " << screen.x;
        const engine::Bounds2D key = w.get<engine::BoxCollider2D>(keyPath(4))->bounds();
        return widest / (key.max.x - key.min.x);
    };
    EXPECT_NEAR(noteOverKey({3840, 2160}), noteOverKey({1280, 720}), 0.01f);
}

}  // namespace
}  // namespace tumbletop
