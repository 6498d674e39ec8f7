/*
 * Renders emoji pictures on a background thread ahead of their use. ask() queues a text, and
 * take() hands over its picture, waiting if it is not ready. One mutex guards the queue, the
 * results and the flags; wake_ rouses the worker, finished_ those waiting for it. The thread
 * starts on first use; if it cannot, take() renders in place.
 */
#include "engine/backend/sdl/EmojiWorker.h"

#include <algorithm>

#include "engine/backend/sdl/EmojiFont.h"
#include "engine/backend/sdl/SdlThread.h"

namespace engine::sdl {

EmojiWorker::EmojiWorker(std::filesystem::path font) : file_(std::move(font)) {}

EmojiWorker::~EmojiWorker() {
    {
        // Set under the lock, or the worker could test its condition, miss the wake-up and sleep
        // on. Released before the join, as the worker needs the mutex to leave.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    joinThread(thread_, "emoji");
}

// Called with the mutex held.
void EmojiWorker::start() {
    if (started_) return;
    started_ = true;
    thread_ = startThread("emoji", [this] { run(); });
    if (thread_) return;
    // No thread to spare: pictures are rendered where they are taken.
    inline_ = std::make_unique<EmojiFont>(file_);
    opened_ = true;
    fontOpen_ = inline_->open();
}

void EmojiWorker::run() {
    EmojiFont font(file_);
    std::unique_lock lock(mutex_);
    opened_ = true;
    fontOpen_ = font.open();
    finished_.notify_all();
    for (;;) {
        // Too many untaken bytes pause rendering ahead, but not while take() waits, or each would
        // wait for the other.
        wake_.wait(lock,
                   [this] { return stopping_ || (!queue_.empty() && (readyBytes_ < kMostReadyBytes || taking_)); });
        if (stopping_) return;
        const std::string text = std::move(queue_.front());
        queue_.pop_front();
        // Taken or forgotten meanwhile: nothing to do.
        if (auto it = asked_.find(text); it == asked_.end() || it->second.done) continue;
        lock.unlock();
        ArgbImage image;
        const bool drawn = font.open() && font.render(text, image);
        lock.lock();
        ++rendered_;
        // Forgotten while it was rendered (it may have been asked for again since).
        if (auto it = asked_.find(text); it != asked_.end() && !it->second.done) {
            readyBytes_ += image.pixels.size() * sizeof(std::uint32_t);
            it->second = Result{true, drawn, std::move(image)};
        }
        finished_.notify_all();
    }
}

bool EmojiWorker::fontOpen() {
    std::unique_lock lock(mutex_);
    start();
    finished_.wait(lock, [this] { return opened_; });
    return fontOpen_;
}

void EmojiWorker::ask(const std::string& utf8) {
    {
        std::lock_guard lock(mutex_);
        start();
        if (inline_ || !asked_.try_emplace(utf8).second) return;
        queue_.push_back(utf8);
    }
    wake_.notify_one();
}

bool EmojiWorker::take(const std::string& utf8, ArgbImage& out) {
    std::unique_lock lock(mutex_);
    start();
    if (inline_) {
        ++rendered_;
        return fontOpen_ && inline_->render(utf8, out);
    }
    const auto it = asked_.try_emplace(utf8).first;
    if (!it->second.done) {
        // Waited for: before what was asked ahead.
        if (auto queued = std::find(queue_.begin(), queue_.end(), utf8); queued != queue_.end()) queue_.erase(queued);
        // A text being rendered has already left the queue, so this adds a second entry; run()
        // skips it once the result is done or taken.
        queue_.push_front(utf8);
        taking_ = true;
        wake_.notify_one();
        finished_.wait(lock, [&] { return it->second.done; });
        taking_ = false;
    }
    const bool drawn = it->second.drawn;
    out = std::move(it->second.image);
    // Measured after the move, so it removes exactly what run() added, even for a failed drawing.
    readyBytes_ -= out.pixels.size() * sizeof(std::uint32_t);
    asked_.erase(it);
    wake_.notify_one();  // room for the next
    return drawn;
}

void EmojiWorker::forgetUntaken() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    // A picture still being rendered then finds no entry and is dropped.
    asked_.clear();
    readyBytes_ = 0;
}

std::size_t EmojiWorker::rendered() const {
    std::lock_guard lock(mutex_);
    return rendered_;
}

}  // namespace engine::sdl
