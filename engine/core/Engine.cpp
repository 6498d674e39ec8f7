/*
 * Runs the frame loop and carries objects from creation to release. frame() fixes the order in
 * which input, host messages, component hooks, systems, routines and rendering take their turn.
 * destroy() and loadScene() only record a request. The frame carries it out after rendering, when
 * no walk over components or systems is under way: destroys first, then the scene switch. Objects
 * live in two scenes, the active one and the survivors, and the lookups search them in that order.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerDispatch.h"

namespace engine {

namespace {
// Engines alive on this thread, newest last. A stack, not a saved pointer:
// tests may destroy engines in any order, and current() must never name a
// destroyed one.
thread_local std::vector<Engine*> liveEngines;
}  // namespace

// Members are built in the order Engine.h declares them, so config_ is filled before the seeds
// read it, and log_ exists before the services that take it. With a seed given, the XOR keeps
// makeRandom()'s stream from starting at the same number as random_.
Engine::Engine(EngineConfig config, Backend* backend)
    : config_(std::move(config)),
      backend_(backend),
      random_(config_.seed.value_or(Random::clockSeed())),
      seedStream_(config_.seed ? *config_.seed ^ 0x6a09e667f3bcc909ull : Random::clockSeed()),
      prefs_(log_),
      resources_(log_),
      routines_(time_, log_),
      lifecycle_(routines_) {
    // Registered before the rest of the body, so code run while the scenes and the pointer system
    // are built can already use current().
    liveEngines.push_back(this);
    log_.setEcho(config_.echoLog);
    debugOverlay_ = config_.debugOverlay;
    if (!config_.logFile.empty() && !log_.openFile(config_.logFile))
        log_.error("Cannot open the log file " + config_.logFile + "; logging to stderr");
    // Whoever asked for a log file wants to see what goes wrong later too.
    if (!config_.logFile.empty()) log_.keepProblemsWhenOff(true);
    platform_.screen.width = config_.screenWidth;
    platform_.screen.height = config_.screenHeight;
    input_.attach(log_, platform_.screen);
    platform_.systemLanguage = config_.systemLanguage;
    if (config_.assetRoots.empty()) config_.assetRoots = {TUMBLETOP_DEFAULT_ASSETS, TUMBLETOP_DEFAULT_GENERATED};
    resources_.setRoots(config_.assetRoots);
    platform_.packagedDataPath = resources_.packagedDataPath().string();
    prefs_.open(config_.dataDir);
    platform_.persistentDataPath = config_.dataDir.string();
    // An explicit gallery folder wins. Otherwise a data folder "save" gives "save/Gallery", and
    // with both empty the path stays as Platform set it.
    if (!config_.galleryDir.empty())
        platform_.galleryPath = config_.galleryDir.string();
    else if (!config_.dataDir.empty())
        platform_.galleryPath = (config_.dataDir / "Gallery").string();
    // Both scenes exist from here until the destructor, which is why roots() and the lookups
    // dereference them without a null check.
    activeScene_ = std::make_unique<Scene>(*this, "", -1);
    survivors_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    // Touches reach buttons before the components' updates.
    system<PointerDispatch>();
}

Engine::~Engine() {
    shutdown();
    // Objects go before the services their hooks may still use.
    unloadScene(*activeScene_);
    // Both scenes run their destroy hooks before either is freed, because a hook may search and
    // roots() reads both pointers.
    unloadScene(*survivors_);
    activeScene_.reset();
    survivors_.reset();
    systems_.clear();
    // Taken off the stack last, so the hooks above can still reach this engine through current()
    // while it is the newest. It may sit anywhere in the stack.
    std::erase(liveEngines, this);
}

// Needs a live engine on this thread, as back() of an empty vector is undefined; callers that
// cannot be sure ask hasCurrent() first.
Engine& Engine::current() {
    return *liveEngines.back();
}
bool Engine::hasCurrent() {
    return !liveEngines.empty();
}

Random Engine::makeRandom() {
    // splitmix64: consecutive seeds that share no pattern a generator could echo.
    std::uint64_t z = (seedStream_ += 0x9e3779b97f4a7c15ull);
    // Mixes a copy; seedStream_ itself only moves by the fixed odd step, wrapping at 64 bits. The
    // mixing is reversible, so different stream states give different values.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return Random(z ^ (z >> 31));
}

void Engine::shutdown() {
    // Only the first call flushes, so the destructor's call after an explicit shutdown returns at
    // once.
    if (shutDown_) return;
    prefs_.flush();
    shutDown_ = true;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    // A child joins its parent's scene, not the active one, so an object created under a survivor
    // survives too.
    return createObjectIn(parent ? *parent->scene() : *activeScene_, std::move(name), parent);
}

SceneObject& Engine::createObjectIn(Scene& scene, std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, &scene, std::move(name));
    // Taken before the pointer is moved into its owner's list. The object stays at the same heap
    // address, so the reference remains good.
    SceneObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        Transform::changed();
        parent->children_.push_back(std::move(object));
    } else {
        scene.roots_.push_back(std::move(object));
    }
    return ref;
}

SceneObject& Engine::instantiate(const Prefab& prefab, SceneObject* parent) {
    // These pairs can nest: a scene's or prefab's build function may itself instantiate prefabs.
    // Each begin needs its end.
    lifecycle_.beginBuild();
    SceneObject& root = createObject(prefab.name + "(Clone)", parent);
    if (prefab.build) prefab.build(root);
    lifecycle_.endBuild();
    return root;
}

void Engine::destroy(SceneObject& object) {
    // The flag covers the whole subtree, so a second destroy, or one on a child of a flagged
    // object, adds nothing to the queue.
    if (object.destroying_) return;
    auto mark = [](auto& self, SceneObject& o) -> void {
        o.destroying_ = true;
        for (auto& c : o.components_) c->destroying_ = true;
        for (auto& ch : o.children_) self(self, *ch);
    };
    // Hooks see the object as it was until the end of the frame; only the
    // flags change now, so finds and phases skip it.
    destroyQueue_.emplace_back(object);
    mark(mark, object);
}

void Engine::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    componentDestroyQueue_.emplace_back(component);
}

// Lifecycle is told while the object is still attached to its parent or scene. After detach() the
// reference dangles and must not be used.
void Engine::destroyNow(SceneObject& object) {
    lifecycle_.objectDestroyed(object);
    object.detach();  // the returned owner frees the whole subtree here
}

void Engine::processDestroys() {
    // Hooks run here may destroy more, so this repeats until both queues are empty. Each batch is
    // swapped into a local vector first, as growing the queue would break the walk over it.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue_);
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            lifecycle_.componentDestroyed(*c);
            auto& list = c->object_->components_;
            // Looked up by pointer after the hooks have run, since a hook may have changed the
            // list and any position taken earlier.
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyQueue_);
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) destroyNow(*o);
    }
}

void Engine::dontDestroyOnLoad(SceneObject& object) {
    // The whole tree moves, so ancestors and siblings of the object survive with it.
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    if (root->scene() == survivors_.get()) return;
    // Holds the only ownership while the tree is between scenes; dropping it would free the
    // objects.
    auto owned = root->detach();
    root->setSceneRecursive(survivors_.get());
    survivors_->roots_.push_back(std::move(owned));
}

std::vector<SceneObject*> Engine::roots() const {
    std::vector<SceneObject*> out;
    for (auto* scene : {activeScene_.get(), survivors_.get()})
        for (auto& r : scene->roots_) out.push_back(r.get());
    return out;
}

namespace {
SceneObject* findByName(SceneObject& o, std::string_view name, bool includeInactive) {
    // Testing activeSelf is enough because the search comes down from a root and stops at the
    // first inactive ancestor. A parent is matched before its children, and a child's whole
    // subtree before the next sibling.
    if (o.isDestroying() || (!includeInactive && !o.activeSelf())) return nullptr;
    if (o.name() == name) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (SceneObject* f = findByName(*o.child(i), name, includeInactive)) return f;
    return nullptr;
}
}  // namespace

SceneObject* Engine::findIncludingInactive(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        for (auto* scene : {activeScene_.get(), survivors_.get()})
            if (SceneObject* o = scene->findByPath(nameOrPath)) return o;
        return nullptr;
    }
    for (SceneObject* r : roots())
        if (SceneObject* f = findByName(*r, nameOrPath, true)) return f;
    return nullptr;
}

SceneObject* Engine::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        SceneObject* o = findIncludingInactive(nameOrPath);
        // A path is resolved without regard to activity, so the result is tested here, ancestors
        // included. The name search below skips inactive branches on its way down instead.
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (SceneObject* r : roots())
        if (SceneObject* f = findByName(*r, nameOrPath, false)) return f;
    return nullptr;
}

std::vector<SceneObject*> Engine::findWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    auto walk = [&](auto& self, SceneObject& o) -> void {
        if (o.isDestroying() || !o.activeSelf()) return;
        if (o.tag() == tag) out.push_back(&o);
        for (std::size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
    };
    for (SceneObject* r : roots()) walk(walk, *r);
    return out;
}

void Engine::broadcast(std::string_view operation, const Arg& arg) {
    // Targets are gathered as handles before anything is sent, because a receiver may create, free
    // or deactivate objects. Each is checked again at its turn, and objects created meanwhile do
    // not get the message.
    std::vector<Ref<SceneObject>> targets;
    auto walk = [&](auto& self, SceneObject& o) -> void {
        if (o.isDestroying() || !o.activeSelf()) return;
        targets.emplace_back(o);
        for (std::size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
    };
    for (SceneObject* r : roots()) walk(walk, *r);
    for (auto& t : targets)
        if (SceneObject* o = t.get(); o && o->activeInHierarchy()) o->sendMessage(operation, arg);
}

bool Engine::loadScene(std::string_view name) {
    if (!sceneRegistry_.find(name)) {
        log_.error("Scene '" + std::string(name) + "' is not registered; staying on '" + activeScene_->name() + "'");
        return false;
    }
    // Stored before the filter is asked, so the request stands if the answer is unusable. If "A"
    // is requested and the filter answers "B", "B" is loaded only when registered, otherwise "A".
    // A later call in the same frame replaces this one.
    pendingScene_ = std::string(name);
    if (sceneLoadFilter_) {
        std::string instead = sceneLoadFilter_(name);
        if (instead != name && sceneRegistry_.find(instead)) pendingScene_ = std::move(instead);
    }
    return true;
}

bool Engine::loadScene(int buildIndex) {
    const SceneEntry* e = sceneRegistry_.findByIndex(buildIndex);
    if (!e) {
        log_.error("No scene has build index " + std::to_string(buildIndex));
        return false;
    }
    // Goes through the name so that the filter applies here as well.
    return loadScene(e->name);
}

void Engine::applyPendingSceneLoad() {
    if (!pendingScene_) return;
    std::string name = *pendingScene_;
    // Cleared before loading, so a loadScene() made by a hook or by the new scene's build is kept
    // for the next time.
    pendingScene_.reset();
    processDestroys();
    if (const SceneEntry* e = sceneRegistry_.find(name)) loadSceneNow(*e);
}

void Engine::unloadScene(Scene& scene) {
    // Flag everything first so hooks that run below see the whole scene as
    // leaving, and walk a copy: an onDestroy may still create objects.
    std::vector<Ref<SceneObject>> roots;
    for (auto& root : scene.roots_) {
        roots.emplace_back(*root);
        destroy(*root);
    }
    // The roots are handled directly below, so the queue entries just made are dropped. Nothing is
    // freed here: the scene keeps its objects until the caller replaces or resets it.
    destroyQueue_.clear();
    for (auto& ref : roots)
        if (SceneObject* o = ref.get()) lifecycle_.objectDestroyed(*o);
}

void Engine::loadSceneNow(const SceneEntry& entry) {
    // Systems are told while the old scene's objects still exist.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneUnloading();
    unloadScene(*activeScene_);
    // The assignment frees the old scene and its objects. It must come before build, because
    // createObject() without a parent adds to whatever activeScene_ is then.
    activeScene_ = std::make_unique<Scene>(*this, entry.name, entry.buildIndex);
    lifecycle_.compact();
    lifecycle_.beginBuild();
    entry.build(*this);
    lifecycle_.endBuild();
}

void Engine::quit() {
    quit_ = true;
}

void Engine::drawOverlay() {
    if (!debugOverlay_) return;
    lifecycle_.forEachLive([](Component& c) { c.onGUI(); });
}

void Engine::deliverHostMessages() {
    for (auto& m : hostMessages_.take()) {
        // find() sees active objects only, so a message for an inactive one is logged and dropped
        // too.
        SceneObject* target = find(m.objectName);
        if (!target) {
            log_.error("Host message " + m.operation + " for unknown object '" + m.objectName + "' dropped");
            continue;
        }
        bool handled = false;
        for (auto& c : target->components())
            if (c->hasOperation(m.operation)) handled = true;
        if (!handled) {
            log_.error("Host message " + m.operation + ": '" + m.objectName + "' has no such operation");
            continue;
        }
        target->sendMessage(m.operation, Arg{m.argument});
    }
}

void Engine::runFixedSteps() {
    fixedAccumulator_ += time_.scaledDeltaPrecise();
    const double step = time_.fixedDeltaTime();
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over; another 0.05 then
    // makes 0.06 and runs three. The small tolerance lets a sum that rounding left just short
    // still count. The step must be positive or the loop would not end.
    while (fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        time_.advanceFixed();
        lifecycle_.forEachLive([](Component& c) { c.fixedUpdate(); });
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(time_.fixedDeltaTime());
    }
}

// The order of one frame, written down once. Systems are walked by index: a
// system created on first use during a pass (a button's click starting the
// first tween) is appended and joins the same pass without moving the walk.
void Engine::frame(double deltaSeconds) {
    time_.beginFrame(deltaSeconds);
    // Polled before input_.beginFrame(), so what the backend delivers counts for this frame.
    if (backend_) backend_->pollInput(input_);
    input_.beginFrame();
    deliverHostMessages();
    lifecycle_.runStarts();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->earlyUpdate();
    runFixedSteps();
    lifecycle_.runStarts();  // components created by fixed steps
    lifecycle_.forEachLive([](Component& c) { c.update(); });
    // Routines and delayed calls run between update and lateUpdate, so lateUpdate sees what they
    // and the systems changed.
    routines_.resumeDue();
    routines_.runDueInvokes();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->update();
    lifecycle_.forEachLive([](Component& c) { c.lateUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeRender();
    if (backend_) backend_->render(*this);
    routines_.resumeEndOfFrame();
    processDestroys();
    lifecycle_.compact();
    // Last, because it frees the active scene's components, which the passes above were still
    // walking.
    applyPendingSceneLoad();
}

}  // namespace engine
