#pragma once
// The text font: Noto Sans CJK (its Simplified Chinese face, which also
// covers the five European languages), opened once and set to each pixel
// size and outline as asked. A 19 MB collection parsed once, not per size.
// Bold is the regular face's letters grown by a stroke: a second face (the
// bold file) would cost its own 2.4 MB of tables and a second opening.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>

namespace engine {
class Log;
}

namespace engine::sdl {

class FontBook {
public:
    FontBook(Log& log, std::filesystem::path regular);
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    bool available() const { return !file_.empty(); }
    // Starts opening the font on a thread of its own: a painter's first frame
    // has text, and the collection's opening need not hold up what comes before it.
    void openAhead();
    // Null when the font cannot be opened (logged once). Set for this size and outline
    // until the next call.
    TTF_Font* get(int pixelSize, int outline = 0);
    // The text in white (ARGB8888), bold or not, wrapped at `wrapWidth` pixels (0: at
    // newlines only) with the lines aligned as `align` (TTF_WRAPPED_ALIGN_*). With an
    // outline, the ring of that width around the letters, bold ones included. Null when
    // no font draws it.
    SDL_Surface* render(const std::string& text, int pixelSize, bool bold, int outline = 0, int wrapWidth = 0,
                        int align = TTF_WRAPPED_ALIGN_CENTER);
    // How much bold grows each side of a letter at this size, in pixels.
    static int boldStroke(int pixelSize);
    // How many times the font file has been opened.
    int opens() const { return opens_; }

private:
    void open(int pixelSize);  // logs nothing: it may run on the opening thread

    Log& log_;
    std::filesystem::path file_;
    TTF_Font* font_ = nullptr;
    bool tried_ = false;
    int size_ = 0, outline_ = -1;
    int opens_ = 0;
    std::string failure_;  // why the font cannot be used
    bool reported_ = false;
    bool libraryOpen_ = false;  // this book holds one use of SDL_ttf
    SDL_Thread* opening_ = nullptr;  // openAhead()'s (SdlThread.h), waited for before the font is used
};

// One use of SDL_ttf (and its FreeType library), from any thread; each open that
// succeeded is closed once, after the fonts opened with it.
bool openTextLibrary();
void closeTextLibrary();

// Grows the letters of a white ARGB8888 surface by `stroke` pixels each side; a new surface.
SDL_Surface* emboldened(const SDL_Surface* letters, int stroke);

}  // namespace engine::sdl
