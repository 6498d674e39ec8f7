/*
 * Rebuilds an image's children from a list of picture items. Old children are hidden and handed
 * over for destruction, then one child per item is made in list order, so the holder can be given
 * a new picture again and again.
 */
#include "minigames/differences/PictureView.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tumbletop {

namespace {
engine::Color toColor(const PictureColour& c) {
    return {c.r, c.g, c.b, c.a};
}

std::string itemName(const PictureItem& item) {
    // An item without art keeps the default sprite and shows as a plain panel in its tint.
    if (item.art.empty()) return "Panel";
    // Cuts the name after the first slash: "animal/cow" gives "cow".
    auto slash = item.art.find('/');
    return slash == std::string::npos ? item.art : item.art.substr(slash + 1);
}
}  // namespace

void showComposedPicture(engine::Image& holder, const ComposedPicture& picture) {
    engine::SceneObject& frame = holder.object();
    engine::Engine& engine = frame.engine();
    holder.sprite = {};
    holder.color = toColor(picture.background);
    // The old pictures go at the end of the frame; hidden now so that they never show with the new ones.
    for (std::size_t i = 0; i < frame.childCount(); ++i) {
        frame.child(i)->setActive(false);
        // The index loop needs the child to stay in the list for now; if it left at once, the next
        // child would be skipped.
        engine.destroy(*frame.child(i));
    }
    for (const PictureItem& item : picture.items) {
        engine::SceneObject& o = engine.createObject(itemName(item), &frame);
        engine::rectOf(o).setSize({item.width, item.height});
        o.transform().setLocalPosition({item.x, item.y, 0});
        // A negative x scale flips the picture left to right about its own origin.
        if (item.mirrored) o.transform().setLocalScale({-1, 1, 1});
        auto& image = o.addComponent<engine::Image>();
        if (!item.art.empty()) image.sprite = item.silhouette ? engine::silhouetteOf(item.art) : engine::picture(item.art);
        image.color = toColor(item.tint);
        image.cornerRadius = item.cornerRadius;
        image.raycastTarget = false;
    }
}

}  // namespace tumbletop
