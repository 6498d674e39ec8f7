// Vocabulary in six languages, played through its buttons: the category
// menu, the ten words written and spoken, right and wrong taps and the win.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/art/UpperCase.h"
#include "engine/ui/Graphic.h"
#include "minigames/languages/Game14_Languages.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop {
namespace {

using testing::MinigameSettings;
using testing::MinigameWorld;

// Drives the scene through the buttons a player presses and reads back the text, the sound names,
// the transforms and the game's own fields. Most tests start with chosen, which picks a category
// and leaves the first word asked; answerAll relies on that state, because it reads the current
// element at once. The waits between steps matter, since after a right answer the game ignores
// taps until the next word is asked.
Game14_Languages& gameOf(MinigameWorld& w) {
    auto* game = w.get<Game14_Languages>("Game14_Languages");
    EXPECT_NE(game, nullptr);
    return *game;
}

std::string picture(int position) {
    // Positions count from 0 but the objects are named from 1, so position 9 is the object named
    // 10.
    return "Canvas/board/touch_list/" + std::to_string(position + 1);
}

std::string shownWord(MinigameWorld& w) {
    return w.get<engine::Text>("Canvas/WordBand/element_text")->text;
}

// The scene with category `category` chosen from its menu, the first word asked.
Game14_Languages& chosen(MinigameWorld& w, int category) {
    w.load("Game14_Languages");
    w.frame();
    w.click("Canvas/MenuCategory/Category" + std::to_string(category));
    // Callers read the current element and the spoken clip straight after this, so the first word
    // must have been asked by the end of these frames.
    w.frames(2);
    return gameOf(w);
}

// One question as the player met it. The fields are captured together before the answer, because a
// right tap blanks the word, plays another sound and later clears the picture's name.
struct Asked {
    std::string word;  // as shown
    std::string clip;  // as spoken
    std::string picture;
};

// Answers every word right, in turn, and returns what was asked.
std::vector<Asked> answerAll(MinigameWorld& w, Game14_Languages& game) {
    std::vector<Asked> asked;
    for (int k = 0; k < 10; ++k) {
        const int at = game._CURRENT_ELEMENT;
        // The latest sound is the word's clip only until the click below, which adds the sounds of
        // a right answer.
        asked.push_back({shownWord(w), w.soundNames().back(), game.shownPictures()[static_cast<std::size_t>(at)]});
        w.click(picture(at));
        // The next word comes 2 s after a right tap, and 2.05 s lands just past it. The tenth
        // answer skips the wait, so a caller can time the win from that tap.
        if (k < 9) w.advance(2.05);
    }
    return asked;
}

TEST(Vocabulary, NothingAnswersBeforeACategoryIsChosen) {
    MinigameWorld w;
    w.load("Game14_Languages");
    w.frames(2);
    Game14_Languages& game = gameOf(w);
    w.click(picture(0));
    w.click(picture(3));
    w.click("Canvas/WordBand/Speaker");
    EXPECT_TRUE(w.sounds().empty());
    EXPECT_EQ(w.find(picture(3))->transform().localRotation(), glm::quat(1, 0, 0, 0));
    for (int n : {0, 9, -2}) {
        game.init(n);
        EXPECT_TRUE(w.logged("there is no category " + std::to_string(n)));
    }
    EXPECT_TRUE(w.find("Canvas/MenuCategory")->activeSelf());
    EXPECT_EQ(game._COUNT, 0);
}

TEST(Vocabulary, ACategoryLaysOutTenDifferentPicturesAndAsksTheFirstWord) {
    MinigameWorld w;
    Game14_Languages& game = chosen(w, 7);
    EXPECT_FALSE(w.find("Canvas/MenuCategory")->activeSelf());
    const auto shown = game.shownPictures();
    // A set drops repeats, so a size of ten means that no picture is laid out twice.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 10u);
    // array_random turns a board position into an index in the category's table. Categories count
    // from 1 and tables from 0, so category 7 is table 6.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(shown[static_cast<std::size_t>(i)],
                  game._textures_cat[6][static_cast<std::size_t>(game.array_random[static_cast<std::size_t>(i)])].name);
    EXPECT_FALSE(game.STOP_GAME);
    EXPECT_EQ(game._COUNT, 1);
    // The first question is the board position at the head of array_random12; array_random then
    // gives the word's index, which also numbers its voice file.
    EXPECT_EQ(game._CURRENT_ELEMENT, game.array_random12[0]);
    const int index = game.array_random[static_cast<std::size_t>(game._CURRENT_ELEMENT)];
    EXPECT_EQ(shownWord(w), engine::art::upperCase(game._array_categoria[6][static_cast<std::size_t>(index)][0]));
    EXPECT_EQ(w.soundNames(), std::vector<std::string>{"sounds/7/1/translate_tts." + std::to_string(index)});

    w.click("Canvas/WordBand/Speaker");
    EXPECT_EQ(w.soundNames().size(), 2u);
    EXPECT_EQ(w.soundNames().back(), w.soundNames().front()) << "the speaker says the word again";
}

// Each language writes and speaks its own word; letters and numbers show a
// blank and rely on the picture and the voice.
TEST(Vocabulary, WordsAndVoicesInEverySixLanguages) {
    struct Case {
        int language;
        const char* bear;
        const char* elephant;
    };
    // The accents have to survive in capitals, as in ÉLÉPHANT and BÄR, so a conversion that
    // handles only ASCII letters would fail here.
    const Case cases[] = {{1, "BEAR", "ELEPHANT"}, {2, "OSO", "ELEFANTE"},  {3, "OURS", "ÉLÉPHANT"},
                          {4, "BÄR", "ELEFANT"},   {5, "URSO", "ELEFANTE"}, {6, "ORSO", "ELEFANTE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        MinigameWorld w({.language = c.language});
        Game14_Languages& game = chosen(w, 1);
        // Keyed by picture, so that the checks do not depend on the order in which the words are
        // asked.
        std::map<std::string, Asked> byPicture;
        for (const Asked& a : answerAll(w, game)) byPicture[a.picture] = a;
        // Looking up an absent key in a map inserts an empty entry, so the test stops here unless
        // all ten pictures were gathered.
        ASSERT_EQ(byPicture.size(), 10u);
        const std::string voices = "sounds/1/" + std::to_string(c.language) + "/translate_tts.";
        EXPECT_EQ(byPicture["animal/bear"].word, c.bear);
        EXPECT_EQ(byPicture["animal/bear"].clip, voices + "1");
        EXPECT_EQ(byPicture["animal/elephant"].word, c.elephant);
        EXPECT_EQ(byPicture["animal/elephant"].clip, voices + "9");
    }
    for (int category : {3, 4}) {
        SCOPED_TRACE("category " + std::to_string(category));
        MinigameWorld w({.language = 2});
        Game14_Languages& game = chosen(w, category);
        for (const Asked& a : answerAll(w, game)) {
            EXPECT_EQ(a.word, " ");
            // Letter k (A = 0) or numeral k is spoken by file k.
            const char shown = a.picture.back();
            // A letter picture whose name ends in C gives 2 and so file 2; a number picture whose
            // name ends in 7 gives file 7.
            const int k = category == 3 ? shown - 'A' : shown - '0';
            EXPECT_EQ(a.clip, "sounds/" + std::to_string(category) + "/2/translate_tts." + std::to_string(k));
        }
    }
}

TEST(Vocabulary, ALanguageOutsideTheSixCountsAsItalian) {
    // One value below the range and one above it. Both become 6, so 0 is not moved to the nearest
    // valid language, which would be 1.
    for (int language : {0, 9}) {
        MinigameWorld w({.language = language});
        Game14_Languages& game = chosen(w, 1);
        EXPECT_EQ(game.language, 6);
        EXPECT_TRUE(w.logged("language " + std::to_string(language) + " is outside 1..6; using 6"));
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix of the path.
        EXPECT_EQ(w.soundNames().back().rfind("sounds/1/6/", 0), 0u) << w.soundNames().back();
    }
}

TEST(Vocabulary, ARightPictureGrowsFliesToTheMiddleAndLeavesItsPlaceEmpty) {
    MinigameWorld w;
    Game14_Languages& game = chosen(w, 1);
    const int at = game._CURRENT_ELEMENT;
    engine::SceneObject& card = *w.find(picture(at));
    const glm::vec3 start = card.transform().localPosition();
    w.click(picture(at));
    EXPECT_TRUE(game.STOP_GAME);
    EXPECT_EQ(shownWord(w), "");
    EXPECT_EQ(w.soundNames().back(), "sounds/sfx/right");
    EXPECT_EQ(card.siblingIndex(), 9) << "drawn over the other pictures";

    w.advance(0.25);
    EXPECT_NEAR(card.transform().localScale().x, 2.0f, 0.15f);
    // After 0.25 s the card is about halfway to x = 0: from -300 it should be near -150, within 31
    // units.
    EXPECT_NEAR(card.transform().localPosition().x, start.x * 0.5f, std::abs(start.x) * 0.1f + 1);
    const std::size_t sounds = w.sounds().size();
    w.click(picture((at + 1) % 10));  // nothing answers until the next word
    w.click("Canvas/WordBand/Speaker");
    EXPECT_EQ(w.sounds().size(), sounds);
    w.advance(0.5);
    // By now, 0.75 s after the tap, the flight is over, well before the next word is due.
    EXPECT_FALSE(card.activeSelf());
    EXPECT_EQ(game.shownPictures()[static_cast<std::size_t>(at)], "");

    w.advance(1.3);  // 2 s after the tap
    EXPECT_FALSE(game.STOP_GAME);
    EXPECT_EQ(game._COUNT, 2);
    EXPECT_NE(game._CURRENT_ELEMENT, at);
    EXPECT_NE(shownWord(w), "");
}

TEST(Vocabulary, AWrongPictureWobblesAndTheWordStays) {
    MinigameWorld w;
    Game14_Languages& game = chosen(w, 2);
    // Three places on, wrapping at ten, is never the asked position: 8 gives 1.
    const int wrong = (game._CURRENT_ELEMENT + 3) % 10;
    const std::string word = shownWord(w);
    w.click(picture(wrong));
    EXPECT_EQ(w.soundNames().back(), "sounds/sfx/wrong");
    w.frames(4);
    const float z = w.find(picture(wrong))->transform().localEulerAngles().z;
    // A lean to the other side can read back as, say, 355 degrees; the smaller of z and 360 - z
    // turns that into 5, so either direction passes.
    EXPECT_GT(std::min(z, 360 - z), 1.0f);
    w.advance(1.1);
    EXPECT_EQ(w.find(picture(wrong))->transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(shownWord(w), word);
    EXPECT_EQ(game._COUNT, 1);
    EXPECT_FALSE(game.STOP_GAME);
    // Positions run from 0 to 9, so 10 is the first one past the end.
    game.onClickElement(10);
    EXPECT_TRUE(w.logged("there is no picture 10"));
}

TEST(Vocabulary, TheTenthRightAnswerOpensTheOverlayAfterTwoAndAHalfSeconds) {
    MinigameWorld w;
    Game14_Languages& game = chosen(w, 6);
    const auto asked = answerAll(w, game);
    std::set<std::string> pictures;
    for (const Asked& a : asked) pictures.insert(a.picture);
    EXPECT_EQ(pictures.size(), 10u) << "every picture is asked once";
    EXPECT_EQ(w.soundNames().back(), "sounds/sfx/coin");
    EXPECT_TRUE(w.logged("YOU WIN"));
    // answerAll does not wait after its last tap, so these times count from the winning answer:
    // closed at 2.4 s, open at 2.6 s.
    w.advance(2.4);
    EXPECT_FALSE(w.find("Canvas/WinLayer")->activeSelf());
    w.advance(0.2);
    EXPECT_TRUE(w.find("Canvas/WinLayer")->activeSelf());
}

TEST(Vocabulary, TheBoardWidensWithTheScreenUpToOnePointTwo) {
    struct Case {
        glm::ivec2 screen;
        float scale;
    };
    // The expected scales fit width / height / 1.33 with a ceiling of 1.2. A 1440x960 screen gives
    // 1.5 / 1.33 = 1.1278, while 1280x720 would give about 1.337 and stops at 1.2; 1280x1024 falls
    // below 1.
    for (Case c : {Case{{1024, 768}, 1.0025f}, Case{{1440, 960}, 1.1278f}, Case{{1280, 720}, 1.2f},
                   Case{{1280, 1024}, 0.9398f}}) {
        MinigameWorld w({.screen = c.screen});
        w.load("Game14_Languages");
        w.frame();
        EXPECT_NEAR(w.find("Canvas/board")->transform().localScale().x, c.scale, 1e-3f)
            << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace
}  // namespace tumbletop
