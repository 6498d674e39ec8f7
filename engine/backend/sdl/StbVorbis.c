// The Ogg Vorbis decoder itself: Debian ships stb_vorbis as one header that
// holds the code too, compiled here once.
#include <stb_vorbis.h>
