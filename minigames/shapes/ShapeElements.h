#pragma once
// The elements of the shapes game: art catalogue pictures whose outline alone
// tells what they are and tells them apart (each is shown as the picture and,
// as the target, as its silhouette). Plain data: no engine.
#include <string>
#include <vector>

namespace tumbletop {

const std::vector<std::string>& shapeElements();

}  // namespace tumbletop
