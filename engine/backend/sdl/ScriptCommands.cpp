// The desktop renderer's commands for the script driver.
#include "engine/backend/sdl/SdlApp.h"
#include "engine/script/ScriptDriver.h"

namespace engine::sdl {

void addScriptCommands(ScriptDriver& driver) {
    driver.addCommand("shot", [&driver](const ScriptArgs& args) {
        script::expectArgs(args, 1, 1, "shot FILE");
        if (!saveScreenshot(driver.engine(), args[0]))
            throw ScriptError("could not save the screenshot '" + args[0] + "'");
    });
}

}  // namespace engine::sdl
