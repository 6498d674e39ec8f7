// The shared settings of GameHelper: consent, link labels, shuffles, and
// their values in a new process.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "hub/GameHelper.h"
#include "hub/MainMenu.h"
#include "tests/hub/HubTestHelpers.h"
#include "tests/hub/HubWorld.h"

namespace tumbletop::testing {
namespace {

// Each case plays two menu starts in one world. The first checks the flag, the layer and the log,
// then may press a button; the second shows what the stored answer alone brings back.
TEST(GameHelperConsent, TheAnswerIsKeptAndTheLayerShowsUntilThereIsOne) {
    struct Case {
        const char* name;
        // Empty means the key is never written, which differs from a stored 0, a refusal.
        std::optional<int> stored;
        std::optional<const char*> button;  // answered on this menu start
        bool acceptedAtStart;
        bool layerAtStart;
        std::optional<int> storedAfter;
        bool acceptedAfter;
    };
    const char* yes = "Canvas/GDPRLayer/BtnAccept";
    const char* no = "Canvas/GDPRLayer/BtnRefuse";
    // Only 0 and 1 count as answers. A damaged 7 is dropped from the preferences, so without a
    // button press the key is absent afterwards and the layer returns on the next start.
    for (const Case& c : {Case{"absent", std::nullopt, std::nullopt, false, true, std::nullopt, false},
                          Case{"absent, yes", std::nullopt, yes, false, true, 1, true},
                          Case{"absent, no", std::nullopt, no, false, true, 0, false},
                          Case{"accepted", 1, std::nullopt, true, false, 1, true},
                          Case{"refused", 0, std::nullopt, false, false, 0, false},
                          Case{"damaged", 7, std::nullopt, false, true, std::nullopt, false},
                          Case{"damaged, yes", 7, yes, false, true, 1, true}}) {
        SCOPED_TRACE(c.name);
        HubWorld hub;
        TestWorld& w = hub.world();
        if (c.stored) w->prefs().setInt("GDPR_ACCEPTED", *c.stored);
        w.load("MainMenu");
        w.frame();
        EXPECT_EQ(GameHelper::GDPR_ACCEPTED, c.acceptedAtStart);
        EXPECT_EQ(activeSelf(w, "Canvas/GDPRLayer"), c.layerAtStart);
        // An absent key is logged as 2, so "no answer" can be told from 0 and 1; a damaged value
        // is logged as it was found.
        EXPECT_TRUE(w.logged("GDPR_ACCEPTED " + std::to_string(c.stored.value_or(2))));
        EXPECT_TRUE(w.logged(c.acceptedAtStart ? "BOOL GDPR_ACCEPTED True" : "BOOL GDPR_ACCEPTED False"));
        // An empty optional never equals 7, so the absent cases also require that this message is
        // not logged.
        EXPECT_EQ(w.logged("is no answer; asking again"), c.stored == 7);
        if (c.button) {
            ASSERT_TRUE(w.click(*c.button));
            EXPECT_FALSE(activeSelf(w, "Canvas/GDPRLayer"));
        }
        EXPECT_EQ(GameHelper::GDPR_ACCEPTED, c.acceptedAfter);
        // The key is tested first because a plain read could not tell a missing answer from a
        // stored refusal.
        const auto after =
            w->prefs().hasKey("GDPR_ACCEPTED") ? std::optional(w->prefs().getInt("GDPR_ACCEPTED")) : std::nullopt;
        EXPECT_EQ(after, c.storedAfter);

        // The next menu start: the layer shows again only while there is no answer.
        w.load("MainMenu");
        w.frame();
        EXPECT_EQ(activeSelf(w, "Canvas/GDPRLayer"), !c.storedAfter.has_value());
        EXPECT_EQ(GameHelper::GDPR_ACCEPTED, c.acceptedAfter);
    }
}

// Languages 1, 3, 4 and 6 share one set of Chinese labels; only 2 and 5 have their own.
TEST(GameHelperLinks, LabelsInSpanishAndPortugueseOnly) {
    struct Case {
        int language;
        const char* rate;
        const char* more;
        const char* share;
    };
    for (Case c : {Case{2, "Puntuar", "Más juegos", "Compartir"}, Case{5, "Avalie", "Mais jogos", "Compartilhar"},
                   Case{1, "评分", "更多游戏", "分享"}, Case{3, "评分", "更多游戏", "分享"},
                   Case{4, "评分", "更多游戏", "分享"}, Case{6, "评分", "更多游戏", "分享"}}) {
        HubWorld hub;
        TestWorld& w = hub.world();
        // The language has to be stored before the scene loads, because the labels are checked
        // after the menu's first frame.
        w->prefs().setInt("LANGUAGE", c.language);
        w.load("MainMenu");
        w.frame();
        SCOPED_TRACE(c.language);
        auto* helper = w.get<GameHelper>("MainMenu");
        EXPECT_EQ(helper->txtRate->text, c.rate);
        EXPECT_EQ(helper->txtMoreGames->text, c.more);
        EXPECT_EQ(helper->txtShare->text, c.share);
    }
}

TEST(GameHelperSettings, ANewProcessStartsWithLanguageOneAndEasy) {
    {
        // This world ends with the block, so the values it leaves in the static settings are what
        // the next world must clear.
        HubWorld hub;
        hub.world()->prefs().setInt("LANGUAGE", 4);
        hub.world()->prefs().setInt("DIFICULTAD", 3);
        hub->load("MainMenu");
        hub->frame();
        // These two checks prove that the statics really left their starting values; otherwise the
        // checks on the fresh world could pass without any reset.
        ASSERT_EQ(GameHelper::IDIOMA, 4);
        ASSERT_FALSE(GameHelper::FIRST_TIME);
    }
    HubWorld fresh;  // a game scene started without a visit to the menu reads these
    EXPECT_EQ(GameHelper::IDIOMA, 1);
    EXPECT_EQ(GameHelper::DIFICULTAD, 1);
    EXPECT_FALSE(GameHelper::GDPR_ACCEPTED);  // consent is given, never assumed
    EXPECT_TRUE(GameHelper::FIRST_TIME);
}

// A generator with scripted draws, to follow each swap.
struct ScriptedGenerator {
    // Handed out in order whatever range is asked for, so the list needs one entry for every draw
    // the shuffle makes.
    std::vector<int> draws;
    std::vector<std::pair<int, int>> ranges;
    std::size_t next = 0;
    int range(int a, int b) {
        ranges.emplace_back(a, b);
        return draws[next++];
    }
};

TEST(GameHelperShuffle, ShortArraysStayAsTheyAre) {
    HubWorld hub;
    std::vector<int> empty;
    GameHelper::RandomizeArray(empty);
    EXPECT_TRUE(empty.empty());
    std::array<int, 1> one = {42};
    GameHelper::RandomizeArray(one);
    EXPECT_EQ(one[0], 42);

    ScriptedGenerator rg;
    // Comparing addresses shows that the caller gets its own container back, not a shuffled copy.
    EXPECT_EQ(&GameHelper::Shuffle(one, rg), &one);
    EXPECT_TRUE(rg.ranges.empty());  // no step for the last element
    EXPECT_EQ(one[0], 42);
}

TEST(GameHelperShuffle, ShuffleDrawsFromTheRestAndSkipsTheLastElement) {
    // Three draws are enough for four elements, because the last one has no step of its own.
    ScriptedGenerator rg{{2, 3, 2}};
    std::vector<char> letters = {'a', 'b', 'c', 'd'};
    GameHelper::Shuffle(letters, rg);
    // The lower bound rises with the position while the upper bound stays at the element count, so
    // elements already placed are never drawn again.
    EXPECT_EQ(rg.ranges, (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}}));
    // swap(0,2) -> c b a d; swap(1,3) -> c d a b; swap(2,2) -> c d a b
    EXPECT_EQ(letters, (std::vector<char>{'c', 'd', 'a', 'b'}));
}

TEST(GameHelperShuffle, RandomizeArrayDrawsOncePerElementIncludingTheLast) {
    // One draw fewer (or more) would shift every seeded game that shuffles.
    HubWorld hub;
    // RandomizeArray takes no generator and draws from the world's, so seeding that one makes its
    // result repeatable.
    hub.world()->random().seed(99);
    std::vector<int> a = {1, 2, 3, 4};
    GameHelper::RandomizeArray(a);

    engine::Random reference(99);
    std::vector<int> expected = {1, 2, 3, 4};
    // The upper bound is exclusive. The last step, range(3, 4), can only give 3 and swaps an
    // element with itself, yet it still uses up a draw.
    for (int i = 0; i < 4; ++i) std::swap(expected[i], expected[reference.range(i, 4)]);
    EXPECT_EQ(a, expected);
    // The array alone cannot reveal a missing last draw, since that swap changes nothing; the
    // generators' next values can.
    EXPECT_EQ(hub.world()->random().next(), reference.next());  // same number of draws taken
}

TEST(GameHelperShuffle, EveryPermutationIsReachable) {
    HubWorld hub;
    std::set<std::vector<int>> seenRandomize;
    std::set<std::vector<int>> seenShuffle;
    // Three elements have 6 orders, so 600 even shuffles give about 100 of each, and missing one
    // by chance is practically impossible.
    for (int i = 0; i < 600; ++i) {
        // Both arrays start from the same order in every round, so each result comes from one
        // shuffle and not from a chain of them.
        std::vector<int> a = {1, 2, 3};
        GameHelper::RandomizeArray(a);
        seenRandomize.insert(a);
        std::vector<int> b = {1, 2, 3};
        GameHelper::Shuffle(b, hub.world()->random());
        seenShuffle.insert(b);
    }
    EXPECT_EQ(seenRandomize.size(), 6u);
    EXPECT_EQ(seenShuffle.size(), 6u);
}

}  // namespace
}  // namespace tumbletop::testing
