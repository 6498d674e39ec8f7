#pragma once
// Emoji rendered on a thread of their own. The painter asks ahead for the
// pictures a frame will need, then goes on with its text; when it reaches a
// picture, the pixels are mostly ready. Decoding the font's PNGs is the
// largest part of a first frame, and it needs nothing from the renderer.
// The font is opened, and only ever used, on that thread, which starts with
// the first picture asked for (SdlThread.h).
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/backend/sdl/BoxFilter.h"

namespace engine::sdl {

class EmojiFont;

class EmojiWorker {
public:
    explicit EmojiWorker(std::filesystem::path font);
    ~EmojiWorker();
    EmojiWorker(const EmojiWorker&) = delete;
    EmojiWorker& operator=(const EmojiWorker&) = delete;

    // Whether the font opened; waits for its opening.
    bool fontOpen();
    // Starts rendering the text's picture unless it is already asked for.
    void ask(const std::string& utf8);
    // The text's picture, waiting for it; asked for now if it was not. False when no glyph draws it.
    bool take(const std::string& utf8, ArgbImage& out);
    // What was asked for and not taken is not wanted after all (a picture hidden this frame).
    void forgetUntaken();

    std::size_t rendered() const;

private:
    struct Result {
        bool done = false, drawn = false;
        ArgbImage image;
    };
    void start();  // with mutex_ held
    void run();

    std::filesystem::path file_;
    mutable std::mutex mutex_;  // all below
    std::condition_variable wake_, finished_;
    std::deque<std::string> queue_;
    std::map<std::string, Result> asked_;  // queued, being rendered, or done and not yet taken
    bool started_ = false, opened_ = false, fontOpen_ = false, stopping_ = false;
    bool taking_ = false;         // the painter waits for a picture: render it whatever is ready
    std::size_t readyBytes_ = 0;  // rendered and not yet taken
    // How far the thread runs ahead of the painter: a full-size emoji is about 70 kB,
    // and a frame's worth of them at once would raise the game's peak memory.
    static constexpr std::size_t kMostReadyBytes = 512 * 1024;
    std::size_t rendered_ = 0;
    std::unique_ptr<EmojiFont> inline_;  // when no thread could be started
    SDL_Thread* thread_ = nullptr;
};

}  // namespace engine::sdl
