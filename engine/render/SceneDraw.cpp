/*
 * Builds one frame's draw list, setting the screen size before appendWorld, which projects with
 * it, and adding the interface last so it paints over the world.
 */
#include "engine/render/SceneDraw.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

DrawList buildDrawList(Engine& engine) {
    DrawList list;
    list.width = engine.screen().width;
    list.height = engine.screen().height;
    if (Camera* camera = Camera::main(engine)) list.clearColor = camera->backgroundColor;
    appendWorld(engine, list);
    appendInterface(engine, list);
    return list;
}

}  // namespace engine
