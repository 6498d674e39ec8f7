#pragma once
// The hub's class-level state (settings, touch events, the parental flag,
// the particle references) back to its initial values: a new process.
namespace tumbletop {

void resetHubClassState();

}  // namespace tumbletop
