#pragma once
// An interface element that shows a Raster the game paints into (the
// painting canvas, its line picture, thumbnails of saved pictures),
// stretched over its rectangle. The raster is shared: the game keeps
// painting into it and the renderer uploads what changed.
#include <memory>

#include "engine/render/Raster.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RasterImage : public ComponentOf<RasterImage, Graphic> {
public:
    std::shared_ptr<Raster> raster;
    // Every pixel is opaque (a painting on paper): drawn without blending, which is much faster in software.
    bool opaque = false;

    static void describe(TypeBuilder<RasterImage>& t) {
        t.field("color", &RasterImage::color);
        t.property("rasterSize", [](const RasterImage& r) {
            return r.raster ? glm::ivec2(r.raster->width(), r.raster->height()) : glm::ivec2(0);
        });
    }
};

}  // namespace engine
