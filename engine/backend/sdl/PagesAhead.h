#pragma once
// A fresh window surface is memory the kernel has not yet given: the first
// frame's fills took a page fault every few rows (about 2 ms for a 1280x800
// window, over half of what drawing the menu cost). A thread of its own asks
// for all of those pages at once while the main thread lays out the first
// frame's text; nothing in them is read or written.
#include <SDL.h>

#include <cstddef>

namespace engine::sdl {

// Makes the pages of [start, start + bytes) present and writable, whole pages
// round the range, without changing their contents. False where the system
// cannot (not Linux, or a kernel before 5.14): the pages then come as they are touched.
bool populatePages(void* start, std::size_t bytes);

// populatePages on a thread for the pixels of the window surface a software
// renderer draws into; null for other renderers, or when no thread started.
// Join it (joinThread) before the surface can go.
SDL_Thread* populateSurfaceAhead(SDL_Renderer* renderer);

}  // namespace engine::sdl
