#pragma once
// The parents' area's panels about play, built in ParentsPanels.cpp.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

class ParentsProgress;

namespace parents {

// A question over `panel` before something is deleted for good: its text, a red
// "delete" yes and a green "back" no that call the named operations of `target`.
struct Confirmation {
    engine::SceneObject& layer;
    engine::Text& question;
};
Confirmation confirmLayer(engine::SceneObject& panel, engine::Component& target, const std::string& yes,
                          const std::string& no);

// The progress card's full-screen table of games, with its reset question (inactive).
void progressPanel(engine::SceneObject& canvas, ParentsProgress& progress);
// The picker of the daily time limit (inactive).
void limitPanel(engine::SceneObject& canvas, ParentsProgress& progress);
// The consent card's content: the current answer and a yes and a no button.
void consentCardContent(engine::SceneObject& card, ParentsProgress& progress);

}  // namespace parents
}  // namespace tumbletop
