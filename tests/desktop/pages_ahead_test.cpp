// Asking for a window surface's pages ahead of the first frame: the pages round
// the range are made present and nothing in them changes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/backend/sdl/PagesAhead.h"
#include "engine/backend/sdl/SdlThread.h"
#include "tests/desktop/DesktopFixtures.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

using engine::sdl::populatePages;
using tumbletop::testing::EnvironmentVariable;

#if defined(__linux__)
// Three pages of a pattern with an unreachable page after them: a range ending inside the
// third page must not be rounded past it, and no byte may change.
TEST(PagesAhead, UnalignedRangeStaysWithinItsPagesAndKeepsTheirBytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* map = mmap(nullptr, 4 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(map, MAP_FAILED);
    auto* bytes = static_cast<std::uint8_t*>(map);
    ASSERT_EQ(mprotect(bytes + 3 * page, page, PROT_NONE), 0);
    for (std::size_t i = 0; i < page; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);  // pages 2 and 3 untouched
    if (!populatePages(bytes, page)) {
        munmap(map, 4 * page);
        GTEST_SKIP() << "this kernel cannot populate pages (before Linux 5.14)";
    }
    EXPECT_TRUE(populatePages(bytes + 100, 3 * page - 150));
    EXPECT_FALSE(populatePages(bytes + 100, 3 * page));  // reaches the unreachable page: refused, not hidden
    for (std::size_t i = 0; i < page; ++i) ASSERT_EQ(bytes[i], static_cast<std::uint8_t>(i * 7 + 1)) << i;
    for (std::size_t i = page; i < 3 * page; ++i) ASSERT_EQ(bytes[i], 0) << i;
    munmap(map, 4 * page);
}
#endif

TEST(PagesAhead, SoftwareWindowKeepsWhatWasDrawnWhileItsPagesAreAskedFor) {
    EnvironmentVariable video("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("pages", 0, 0, 96, 64, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawColor(renderer, 12, 34, 56, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);

    SDL_Thread* thread = engine::sdl::populateSurfaceAhead(renderer);
#if defined(__linux__)
    EXPECT_NE(thread, nullptr);
#endif
    engine::sdl::joinThread(thread, "surface-pages");

    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    const std::uint32_t expected = SDL_MapRGBA(surface->format, 12, 34, 56, 255);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) ASSERT_EQ(row[x], expected) << x << "," << y;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
