#pragma once
// The engine instance: owns the services (time, input, prefs, resources,
// audio, random, log, host messages), the loaded scene and the frame loop.
// Tests create a fresh engine per test.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/HostChannel.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

namespace engine {

class SceneObject;
class Component;

// What the frame after this one waits for, so that a window can sleep on a still screen.
struct FrameDemand {
    bool animating = false;        // something moves or counts frames without input
    std::optional<double> wakeIn;  // real seconds, from the last frame's start, to the earliest due timer
};

struct EngineConfig {
    int screenWidth = 1280;
    int screenHeight = 800;
    std::optional<std::uint64_t> seed;              // none = seeded from the clock
    std::filesystem::path dataDir;                  // empty = preferences kept in memory only
    std::filesystem::path galleryDir;               // empty = "Gallery" in the data folder
    std::vector<std::filesystem::path> assetRoots;  // empty = the build's packaged and generated folders
    std::string systemLanguage = "Chinese";
    bool echoLog = true;
    std::string logFile;        // empty = stderr; opened before anything can log
    bool debugOverlay = false;  // components' debug windows (onGUI) show from the start
};

class Engine {
public:
    explicit Engine(EngineConfig config = {}, Backend* backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine running on this thread (the newest one alive); for
    // class-level helpers that have no component at hand.
    static Engine& current();
    static bool hasCurrent();

    Time& time() { return time_; }
    Input& input() { return input_; }
    Prefs& prefs() { return prefs_; }
    Resources& resources() { return resources_; }
    AudioSystem& audio() { return audio_; }
    Random& random() { return random_; }
    // A generator of a component's own (a duel's question draws, confetti),
    // so its draws never shift the shared ones. Seeded from the engine: each
    // call takes the next seed of a stream derived from --seed, or from the
    // clock when none was given, so the same seed gives the same run.
    Random makeRandom();
    Log& log() { return log_; }
    HostChannel& hostMessages() { return hostMessages_; }
    Platform& platform() { return platform_; }
    Screen& screen() { return platform_.screen; }
    SceneRegistry& scenes() { return sceneRegistry_; }
    RoutineScheduler& routines() { return routines_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    Backend* backend() const { return backend_; }
    void setBackend(Backend* backend) { backend_ = backend; }

    // Frame-loop systems, created on first use.
    template <class T>
    T& system();
    template <class T>
    T* findSystem() const;

    // Interfaces the platform provides (host bridge, ad network client...).
    template <class T>
    void provide(std::shared_ptr<T> service) {
        services_[typeid(T)] = std::move(service);
    }
    template <class T>
    T* service() const;

    // Objects.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
    void destroy(SceneObject& object);
    void destroy(Component& component);
    void dontDestroyOnLoad(SceneObject& object);
    // Active objects only, like a child's eye: a name, or a path from a root.
    SceneObject* find(std::string_view nameOrPath) const;
    SceneObject* findIncludingInactive(std::string_view nameOrPath) const;
    std::vector<SceneObject*> findWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    // Every root of the active scene and of the survivors, in order.
    std::vector<SceneObject*> roots() const;
    // Sends the message to every active object (receivers optional).
    void broadcast(std::string_view operation, const Arg& arg = {});

    // Scenes.
    bool loadScene(std::string_view name);  // at the end of the frame; false if unknown
    bool loadScene(int buildIndex);
    void applyPendingSceneLoad();  // loads now (start-up and tests)
    Scene& activeScene() { return *activeScene_; }
    const std::string& activeSceneName() const { return activeScene_->name(); }
    int activeSceneIndex() const { return activeScene_->buildIndex(); }
    Scene& survivors() { return *survivors_; }
    bool hasPendingSceneLoad() const { return pendingScene_.has_value(); }
    // Asked at every loadScene for the scene to load instead (a registered
    // name; anything else keeps the request). One filter: a new one replaces it.
    using SceneLoadFilter = std::function<std::string(std::string_view requested)>;
    void setSceneLoadFilter(SceneLoadFilter filter) { sceneLoadFilter_ = std::move(filter); }

    void quit();
    bool quitRequested() const { return quit_; }

    // One whole frame of `deltaSeconds` real time. The order of the steps is
    // written once, in Engine.cpp.
    void frame(double deltaSeconds);
    // Asked after a frame (FrameDemand.cpp): tweens, frame waits, particles, awake
    // bodies, touches down, host messages and starts still to run all animate.
    FrameDemand frameDemand();
    // Called by a backend inside its overlay frame: every live component's onGUI,
    // while the debug overlay is on. It is a developer's tool, so a child never
    // sees it: off unless turned on (F12 in a desktop window, --debug-overlay).
    void drawOverlay();
    bool debugOverlay() const { return debugOverlay_; }
    void setDebugOverlay(bool on) { debugOverlay_ = on; }
    // Flushes what must not be lost (preferences); also run by the destructor.
    void shutdown();

    // Used by Scene; creates an object in `scene` under `parent`.
    SceneObject& createObjectIn(Scene& scene, std::string name, SceneObject* parent);

private:
    void deliverHostMessages();
    void runFixedSteps();
    void processDestroys();
    void destroyNow(SceneObject& object);
    void loadSceneNow(const SceneEntry& entry);
    void unloadScene(Scene& scene);

    EngineConfig config_;
    Backend* backend_;
    Log log_;
    Time time_;
    Input input_;
    Random random_;
    std::uint64_t seedStream_;
    Platform platform_;
    Prefs prefs_;
    Resources resources_;
    AudioSystem audio_;
    HostChannel hostMessages_;
    SceneRegistry sceneRegistry_;
    RoutineScheduler routines_;
    Lifecycle lifecycle_;

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> survivors_;
    std::optional<std::string> pendingScene_;
    SceneLoadFilter sceneLoadFilter_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    bool debugOverlay_ = false;
    bool shutDown_ = false;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

template <class T>
T& Engine::system() {
    auto it = systemIndex_.find(typeid(T));
    if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    systemIndex_[typeid(T)] = created.get();
    systems_.push_back(std::move(created));
    return ref;
}

template <class T>
T* Engine::findSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T* Engine::service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    std::vector<SceneObject*> stack;
    for (auto* r : roots()) stack.push_back(r);
    // Depth-first in hierarchy order.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->isDestroying()) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (T* t : o->getComponents<T>()) out.push_back(t);
        for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
    }
    return out;
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
    auto all = findObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
