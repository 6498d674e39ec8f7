#pragma once
// The visible state of the running game as JSON: the scene, every object
// (inactive ones too) with its transform and the state each component
// publishes in its describe(), the preferences, and the sounds and log lines
// since the previous dump. Bug reports and end-to-end tests read it.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Engine;
class SceneObject;
class Component;

nlohmann::json dumpComponent(const Component& component);
nlohmann::json dumpObject(const SceneObject& object);
// Takes the sounds and log lines recorded since the previous call.
nlohmann::json dumpScene(Engine& engine);
// Text of a dump; text that is not valid UTF-8 is replaced, never an error.
std::string dumpText(const nlohmann::json& doc);

}  // namespace engine
