// The driver's own commands. Input commands (touch, key, tilt) queue events
// that the next frame run by `frames`, `wait` or `tap` takes in, as a
// device's input reaches the game at the start of a frame.
#include <fstream>
#include <ostream>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/debug/SceneDump.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Button.h"

namespace engine {

using script::expectArgs;
using script::toFloat;
using script::toInt;

namespace {

std::string withArticle(ArgKind kind) {
    return (kind == ArgKind::Int ? "an " : "a ") + std::string(argKindName(kind));
}

// Finds inactive objects too. A missing one ends the command with a ScriptError, so callers need
// no null check.
SceneObject& objectAt(Engine& engine, const std::string& path) {
    SceneObject* object = engine.findIncludingInactive(path);
    if (!object) throw ScriptError("no object at '" + path + "'");
    return *object;
}

// Both coordinates are checked before either complains, so the message names every bad one.
glm::vec2 toPoint(const std::string& x, const std::string& y) {
    std::string bad;
    float v[2] = {0, 0};
    const std::string* texts[2] = {&x, &y};
    // Each coordinate has its own try, so a bad X does not keep Y from being checked. Two failures
    // are joined with "; " into one message.
    for (int i = 0; i < 2; ++i) try {
            v[i] = toFloat(*texts[i], i == 0 ? "X" : "Y");
        } catch (const ScriptError& e) {
            bad += (bad.empty() ? "" : "; ") + std::string(e.what());
        }
    if (!bad.empty()) throw ScriptError(bad);
    return {v[0], v[1]};
}

void sceneCommand(ScriptDriver& d, const ScriptArgs& a) {
    expectArgs(a, 1, 1, "scene NAME");
    // Checked up front, so a mistyped name is reported as a script error before any load is
    // requested.
    if (!d.engine().scenes().find(a[0])) throw ScriptError("unknown scene '" + a[0] + "'");
    d.engine().loadScene(a[0]);
    // loadScene only leaves a request pending. Applying it here lets the script's next command
    // work on the new scene without running a frame first.
    d.engine().applyPendingSceneLoad();
}

void waitCommand(ScriptDriver& d, const ScriptArgs& a) {
    expectArgs(a, 1, 1, "wait SECONDS");
    float seconds = toFloat(a[0], "SECONDS");
    if (seconds < 0) throw ScriptError("SECONDS must not be negative");
    d.backend().runFor(d.engine(), seconds);
}

void framesCommand(ScriptDriver& d, const ScriptArgs& a) {
    expectArgs(a, 1, 1, "frames N");
    int n = toInt(a[0], "N");
    if (n < 0) throw ScriptError("N must not be negative");
    d.backend().runFrames(d.engine(), n);
}

// The finger and the point are parsed before the action word is looked at, so with several
// mistakes the numbers are reported first. No frame is run here.
void touchCommand(ScriptDriver& d, const ScriptArgs& a) {
    expectArgs(a, 4, 4, "touch down|move|up ID X Y");
    int finger = toInt(a[1], "ID");
    const glm::vec2 p = toPoint(a[2], a[3]);
    Input& input = d.engine().input();
    if (a[0] == "down")
        input.touchDown(finger, p);
    else if (a[0] == "move")
        input.touchMove(finger, p);
    else if (a[0] == "up")
        input.touchUp(finger, p);
    else
        throw ScriptError("touch takes down, move or up, not '" + a[0] + "'");
}

// Runs two frames itself, one after the press and one after the release, so the game sees the
// finger down in one frame and up in the next. It uses finger 0, the same one as a `touch` command
// with ID 0.
void tapCommand(ScriptDriver& d, const ScriptArgs& a) {
    expectArgs(a, 2, 2, "tap X Y");
    const glm::vec2 p = toPoint(a[0], a[1]);
    d.engine().input().touchDown(0, p);
    d.backend().runFrame(d.engine());
    d.engine().input().touchUp(0, p);
    d.backend().runFrame(d.engine());
}

void keyCommand(ScriptDriver& d, const ScriptArgs& a) {
    expectArgs(a, 1, 1, "key NAME");
    // Both events are queued without a frame between them, so the next frame takes in the press
    // and the release together.
    d.engine().input().keyPress(a[0]);
    d.engine().input().keyRelease(a[0]);
}

void tiltCommand(ScriptDriver& d, const ScriptArgs& a) {
    expectArgs(a, 3, 3, "tilt X Y Z");
    // Unlike toPoint, this stops at the first bad number, so only that one is named.
    const float x = toFloat(a[0], "X"), y = toFloat(a[1], "Y"), z = toFloat(a[2], "Z");
    d.engine().input().setAcceleration({x, y, z});
}

void clickCommand(ScriptDriver& d, const ScriptArgs& a) {
    expectArgs(a, 1, 1, "click PATH");
    // A wrong path or an object without a Button is a script error; a button that refuses the
    // click only logs a warning, and the script goes on.
    SceneObject& object = objectAt(d.engine(), a[0]);
    auto* button = object.getComponent<Button>();
    if (!button) throw ScriptError("no button at '" + a[0] + "'");
    // A child cannot press a greyed-out or hidden button either: not a script error.
    if (!button->click())
        d.engine().log().warning("Click on '" + a[0] + "' ignored: the button is " +
                                 (button->interactable ? "not active" : "not interactable"));
}

// Calls a named operation on the first component of the object that has it, in component order.
// Later components with an operation of the same name are not reached.
void callCommand(ScriptDriver& d, const ScriptArgs& a) {
    expectArgs(a, 2, 3, "call PATH OPERATION [ARG]");
    SceneObject& object = objectAt(d.engine(), a[0]);
    const std::string& name = a[1];
    Component* target = nullptr;
    const Operation* op = nullptr;
    for (const auto& c : object.components()) {
        if (c->isDestroying()) continue;
        // The assignment inside the condition is intended. `target` is set only together with a
        // non-null `op`, so checking `target` after the loop covers both.
        if ((op = c->typeInfo().findOperation(name))) {
            target = c.get();
            break;
        }
    }
    if (!target) throw ScriptError("no component on '" + a[0] + "' has an operation '" + name + "'");
    Arg arg;
    if (op->kind == ArgKind::None) {
        // A surplus argument is an error rather than ignored, so a script cannot seem to pass a
        // value that has no effect.
        if (a.size() == 3) throw ScriptError(name + " takes no argument");
    } else {
        if (a.size() < 3) throw ScriptError(name + " takes " + withArticle(op->kind) + " argument");
        // Script arguments are text, so the value is converted to the kind the operation declares.
        // A failed conversion is reported with the original text.
        auto value = convertArg(Arg{a[2]}, op->kind);
        if (!value) throw ScriptError(name + " takes " + withArticle(op->kind) + ", not '" + a[2] + "'");
        arg = *value;
    }
    target->call(name, arg);
}

void prefsCommand(ScriptDriver& d, const ScriptArgs& a) {
    constexpr std::string_view usage = "prefs set KEY VALUE | prefs get KEY";
    // With no arguments there is no a[0] to look at; 0 is below the minimum of 2, so this reports
    // the usage first.
    if (a.empty()) expectArgs(a, 2, 3, usage);
    Prefs& store = d.engine().prefs();
    if (a[0] == "set") {
        // The count is checked again for each form, since `set` needs exactly 3 arguments and
        // `get` exactly 2.
        expectArgs(a, 3, 3, usage);
        store.setInt(a[1], toInt(a[2], "VALUE"));
    } else if (a[0] == "get") {
        expectArgs(a, 2, 2, usage);
        // Nothing after '=' when the key is not set, so a missing key never reads as 0.
        d.out() << a[1] << "=";
        if (store.hasKey(a[1])) d.out() << store.getInt(a[1]);
        d.out() << std::endl;
    } else {
        throw ScriptError("prefs takes set or get, not '" + a[0] + "'");
    }
}

void dumpCommand(ScriptDriver& d, const ScriptArgs& a) {
    expectArgs(a, 0, 1, "dump [FILE]");
    std::string text = dumpText(d.dump());
    if (a.empty()) {
        d.out() << text << std::endl;
        return;
    }
    std::ofstream file(a[0], std::ios::binary | std::ios::trunc);
    file << text << "\n";
    // Closing writes out what is still buffered, so the check comes after it. One test then covers
    // a failed open, write or close.
    file.close();
    if (!file) throw ScriptError("cannot write '" + a[0] + "'");
}

}  // namespace

// Registers the commands above with the driver by name. The stored handlers refer to `driver`, so
// it must stay alive and in place for as long as they can run.
void addBuiltinScriptCommands(ScriptDriver& driver) {
    using Handler = void (*)(ScriptDriver&, const ScriptArgs&);
    const std::pair<const char*, Handler> table[] = {
        {"scene", sceneCommand}, {"wait", waitCommand},   {"frames", framesCommand}, {"touch", touchCommand},
        {"tap", tapCommand},     {"key", keyCommand},     {"tilt", tiltCommand},     {"click", clickCommand},
        {"call", callCommand},   {"prefs", prefsCommand}, {"dump", dumpCommand},
    };
    // Not a structured binding: clang before 16 cannot capture one in a lambda.
    for (const auto& entry : table) {
        // Copied out because `table` is gone once this function returns, while the lambda lives on
        // in the driver.
        const Handler handler = entry.second;
        driver.addCommand(entry.first, [&driver, handler](const ScriptArgs& a) { handler(driver, a); });
    }
    // The desktop backend replaces this with its offscreen renderer.
    driver.addCommand("shot", [](const ScriptArgs&) {
        // Keeps `shot` a known command, so a script that uses it gets this explanation.
        throw ScriptError("shot needs the desktop renderer, which this build does not have");
    });
}

}  // namespace engine
