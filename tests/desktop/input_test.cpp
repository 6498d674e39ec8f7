// Real input as the game sees it: the mouse as finger 0, screen touches as
// fingers (and SDL's mouse copies of them ignored), positions through a
// letterboxed or high-density window, keys by name, tilt from the arrows.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/sdl/SdlInput.h"
#include "engine/platform/MotionSensor.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::sdl::KeyTilt;
using engine::sdl::ScreenMapping;
using engine::sdl::SdlInput;

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Feeds the events as one frame's worth and lets the input service take them.
void frame(SdlInput& sdl, Input& input, std::initializer_list<SDL_Event> events, float seconds = 1.0f / 60) {
    for (const SDL_Event& e : events) sdl.handle(e, input);
    sdl.endOfEvents(input, seconds);
    input.beginFrame();
}

TEST(SdlInput, TheMouseIsFingerZeroThroughItsWholePress) {
    SdlInput sdl;
    Input input;
    frame(sdl, input, {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 700)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, glm::vec2(100, 100));  // y up from the bottom

    // Several motions in one frame are one move to where the mouse ended up.
    frame(sdl, input, {mouseMotion(150, 690), mouseMotion(200, 680)});
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).position, glm::vec2(200, 120));
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(100, 20));

    frame(sdl, input, {});
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);

    frame(sdl, input, {mouseButton(SDL_MOUSEBUTTONUP, 210, 680)});
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(0).position, glm::vec2(210, 120));
    frame(sdl, input, {mouseMotion(300, 300)});
    EXPECT_EQ(input.touchCount(), 0);  // moving without a press is no touch
    EXPECT_EQ(input.mousePosition(), glm::vec2(300, 500));
}

TEST(SdlInput, ScreenTouchesAreNumberedFingersAndTheirMouseCopiesAreIgnored) {
    SdlInput sdl;
    Input input;
    frame(sdl, input,
          {finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), mouseButton(SDL_MOUSEBUTTONDOWN, 640, 200, SDL_TOUCH_MOUSEID),
           finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(0).position, glm::vec2(640, 600));

    frame(sdl, input, {finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f)});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(1).fingerId, 1);

    // The first finger lifts; a new touch takes the lowest free number again.
    frame(sdl, input, {finger(SDL_FINGERUP, 9001, 0.5f, 0.25f)});
    frame(sdl, input, {finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f)});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 1);
    EXPECT_EQ(input.touch(1).fingerId, 0);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
}

TEST(SdlInput, LosingTheWindowCancelsEveryHeldTouch) {
    SdlInput sdl;
    Input input;
    frame(sdl, input, {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
    ASSERT_EQ(input.touchCount(), 2);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    frame(sdl, input, {lost});
    for (const auto& t : input.touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
}

struct MappingCase {
    const char* what;
    ScreenMapping mapping;
    glm::ivec2 mouse;
    glm::vec2 screen;
};

void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.what;
}

class WindowMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(WindowMapping, MousePositionsLandOnTheScreenPixelsUnderThem) {
    const MappingCase& c = GetParam();
    SdlInput sdl;
    sdl.setMapping(c.mapping);
    Input input;
    frame(sdl, input, {mouseButton(SDL_MOUSEBUTTONDOWN, c.mouse.x, c.mouse.y)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_NEAR(input.touch(0).position.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(input.touch(0).position.y, c.screen.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowMapping,
    ::testing::Values(MappingCase{"same size", {{1280, 800}, {1280, 800}, {1280, 800}}, {0, 0}, {0, 800}},
                      // A wider window: bars of 360 pixels left and right.
                      MappingCase{"letterboxed", {{2000, 800}, {2000, 800}, {1280, 800}}, {1000, 400}, {640, 400}},
                      MappingCase{"letterbox edge", {{2000, 800}, {2000, 800}, {1280, 800}}, {360, 800}, {0, 0}},
                      // A smaller window shows the screen at half size.
                      MappingCase{"shrunk", {{640, 400}, {640, 400}, {1280, 800}}, {160, 100}, {320, 600}},
                      // Two pixels per point on a high-density display.
                      MappingCase{"high density", {{640, 400}, {1280, 800}, {1280, 800}}, {320, 200}, {640, 400}}),
    [](const auto& test) {
        std::string name = test.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(SdlInput, KeysArriveByTheNamesTheGameAsksFor) {
    SdlInput sdl;
    Input input;
    frame(sdl, input, {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_p), key(SDL_KEYDOWN, SDLK_F5)});
    EXPECT_TRUE(input.keyDown("escape"));
    EXPECT_TRUE(input.keyDown("p"));
    frame(sdl, input, {key(SDL_KEYDOWN, SDLK_p, true), key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_AC_BACK)});
    EXPECT_FALSE(input.keyDown("p"));  // a held key repeating is no new press
    EXPECT_TRUE(input.keyHeld("p"));
    EXPECT_TRUE(input.keyDown("escape"));  // the phone's back key
    EXPECT_EQ(engine::sdl::keyName(SDLK_F5), "");
}

TEST(KeyTilt, HeldArrowsRampToFullTiltAndLevelOutWhenReleased) {
    KeyTilt tilt;
    EXPECT_NEAR(tilt.step(false, true, false, false, 0.2f).x, 0.5f, 1e-5f);
    glm::vec3 full = tilt.step(false, true, false, false, 1.0f);
    EXPECT_FLOAT_EQ(full.x, 1.0f);
    EXPECT_NEAR(full.z, 0.0f, 1e-5f);
    EXPECT_NEAR(tilt.step(false, false, false, false, 0.125f).x, 0.5f, 1e-5f);
    glm::vec3 level = tilt.step(false, false, false, false, 1.0f);
    EXPECT_EQ(glm::vec2(level), glm::vec2(0));
    EXPECT_FLOAT_EQ(level.z, -1.0f);
    EXPECT_NEAR(tilt.step(false, false, true, false, 0.2f).y, -0.5f, 1e-5f);  // down tips y negative

    // Through the input service: with no accelerometer the arrows are the tilt.
    SdlInput sdl;
    Input input;
    frame(sdl, input, {key(SDL_KEYDOWN, SDLK_LEFT)}, 0.2f);
    EXPECT_NEAR(input.acceleration().x, -0.5f, 1e-5f);
    frame(sdl, input, {key(SDL_KEYUP, SDLK_LEFT)}, 1.0f);
    EXPECT_EQ(input.acceleration().x, 0.0f);
}

TEST(SdlInput, DraggingWithTheMouseHeldTiltsTheWayItDragsAndLevelsWhenLetGo) {
    SdlInput sdl;
    Input input;
    frame(sdl, input, {mouseButton(SDL_MOUSEBUTTONDOWN, 640, 400)});
    EXPECT_EQ(input.acceleration(), glm::vec3(0, 0, -1));
    const float half = engine::sdl::kDragForFullTilt / 2;
    frame(sdl, input, {mouseMotion(640 + static_cast<int>(half), 400)});
    EXPECT_NEAR(input.acceleration().x, 0.5f, 1e-5f);
    EXPECT_NEAR(input.acceleration().y, 0.0f, 1e-5f);
    EXPECT_NEAR(input.acceleration().z, -std::sqrt(0.75f), 1e-5f);  // still about 1 g
    // Far down the window (y grows downwards there): the tilt points down, never past all the way.
    frame(sdl, input, {mouseMotion(640, 400 + 4 * static_cast<int>(half))});
    EXPECT_NEAR(input.acceleration().x, 0.0f, 1e-5f);
    EXPECT_NEAR(input.acceleration().y, -1.0f, 1e-5f);
    frame(sdl, input, {mouseButton(SDL_MOUSEBUTTONUP, 640, 800)});
    EXPECT_EQ(input.acceleration(), glm::vec3(0, 0, -1));
    frame(sdl, input, {mouseMotion(100, 100)});  // moving without a press tilts nothing
    EXPECT_EQ(input.acceleration(), glm::vec3(0, 0, -1));
}

// A motion sensor SDL does not know (the browser's): its readings are the
// tilt once it gives one; before that, keys and the mouse tilt as without one.
TEST(SdlInput, AMotionSensorOutsideSdlTiltsOnceItReads) {
    struct Stand : engine::MotionSensor {
        std::optional<glm::vec3> reading;
        std::optional<glm::vec3> read() override { return reading; }
    } sensor;
    SdlInput sdl;
    sdl.setMotionSensor(&sensor);
    Input input;
    frame(sdl, input, {key(SDL_KEYDOWN, SDLK_LEFT)}, 0.2f);
    EXPECT_NEAR(input.acceleration().x, -0.5f, 1e-5f);
    EXPECT_FALSE(input.tiltFromSensor());
    sensor.reading = glm::vec3(SDL_STANDARD_GRAVITY / 2, 0, SDL_STANDARD_GRAVITY * std::sqrt(0.75f));  // tipped
    frame(sdl, input, {});
    EXPECT_TRUE(input.tiltFromSensor());
    EXPECT_NEAR(input.acceleration().x, -0.5f, 1e-5f);  // the game's sign: g, the other way round
    EXPECT_NEAR(input.acceleration().z, -std::sqrt(0.75f), 1e-5f);
    frame(sdl, input, {key(SDL_KEYUP, SDLK_LEFT), key(SDL_KEYDOWN, SDLK_RIGHT)}, 1.0f);
    EXPECT_NEAR(input.acceleration().x, -0.5f, 1e-5f);  // the keys no longer tilt
}

}  // namespace
