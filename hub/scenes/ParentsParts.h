#pragma once
// The parents' area's panels about play, built in ParentsPanels.cpp.
#include "engine/core/Engine.h"

namespace tumbletop {

class ParentsProgress;

namespace parents {

// The progress card's full-screen table of games, with its reset question (inactive).
void progressPanel(engine::SceneObject& canvas, ParentsProgress& progress);
// The picker of the daily time limit (inactive).
void limitPanel(engine::SceneObject& canvas, ParentsProgress& progress);
// The consent card's content: the current answer and a yes and a no button.
void consentCardContent(engine::SceneObject& card, ParentsProgress& progress);

}  // namespace parents
}  // namespace tumbletop
