#pragma once
// Shows a composed picture on an interface image: the image becomes the
// picture's coloured panel and its children the pictures placed on it.
#include "minigames/differences/DifferenceLevels.h"

namespace engine {
class Image;
}

namespace tumbletop {

// Replaces whatever picture the holder showed before.
void showComposedPicture(engine::Image& holder, const ComposedPicture& picture);

}  // namespace tumbletop
