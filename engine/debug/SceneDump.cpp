/*
 * Walks the scene from its roots and gathers objects, components, preferences, sounds and log
 * lines into one JSON document. The tree becomes a flat list, parents before children, in which
 * the path tells an object's place. Component state is read through the type tables, so a newly
 * published field appears without a change here.
 */
#include "engine/debug/SceneDump.h"

#include <exception>

#include "engine/core/Engine.h"

namespace engine {

using nlohmann::json;

json dumpComponent(const Component& component) {
    const TypeInfo& type = component.typeInfo();
    json out = {{"type", type.name}, {"enabled", component.enabled()}};
    // Fields share one JSON object with type and enabled: a field of either name replaces that
    // value, and of two equal names the later one stays.
    for (const PublishedField& field : type.fields) {
        // One unreadable field must not cost the whole dump.
        try {
            out[field.name] = field.read(component);
        } catch (const std::exception& e) {
            out[field.name] = std::string("<unreadable: ") + e.what() + ">";
        }
    }
    return out;
}

json dumpObject(const SceneObject& object) {
    const Transform& t = object.transform();
    json components = json::array();
    for (const auto& c : object.components())
        if (!c->isDestroying()) components.push_back(dumpComponent(*c));
    return {{"path", object.path()},
            {"active", object.activeSelf()},
            {"activeInHierarchy", object.activeInHierarchy()},
            {"localPosition", toJson(t.localPosition())},
            {"position", toJson(t.position())},
            {"localScale", toJson(t.localScale())},
            {"localEulerAngles", toJson(t.localEulerAngles())},
            {"components", std::move(components)}};
}

namespace {
// An object being destroyed takes its whole subtree out of the dump, while inactive objects stay
// in.
void dumpTree(const SceneObject& object, json& out) {
    if (object.isDestroying()) return;
    out.push_back(dumpObject(object));
    for (std::size_t i = 0; i < object.childCount(); ++i) dumpTree(*object.child(i), out);
}
}  // namespace

json dumpScene(Engine& engine) {
    json objects = json::array();
    for (const SceneObject* root : engine.roots()) dumpTree(*root, objects);

    // Starting from object() makes an empty set of preferences come out as an empty object and not
    // as null.
    json prefs = json::object();
    for (const auto& [key, value] : engine.prefs().all()) prefs[key] = value;

    json sounds = json::array();
    // Reading takes the entries away, so a dump changes the engine's state and another reader
    // would miss them.
    for (const SoundEvent& s : engine.audio().takeNew())
        sounds.push_back({{"clip", s.clip}, {"object", s.objectPath}, {"oneShot", s.oneShot}, {"time", s.time}});

    json log = json::array();
    for (const LogLine& line : engine.log().takeRecent())
        log.push_back({{"level", logLevelName(line.level)}, {"text", line.text}});

    return {{"scene", engine.activeSceneName()},   {"buildIndex", engine.activeSceneIndex()},
            {"time", engine.time().timePrecise()}, {"timeScale", engine.time().timeScale()},
            {"objects", std::move(objects)},       {"prefs", std::move(prefs)},
            {"sounds", std::move(sounds)},         {"log", std::move(log)}};
}

std::string dumpText(const json& doc) {
    return doc.dump(2, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
