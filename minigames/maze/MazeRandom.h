#pragma once

#include <functional>

// A uniform integer in [lo, hi): the game passes the engine's shared generator,
// tests pass a seeded or scripted one.
using MazeRandom = std::function<int(int lo, int hi)>;
