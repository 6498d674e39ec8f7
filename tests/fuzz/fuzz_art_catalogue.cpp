// Any bytes as the art catalogue: bad entries are skipped, and every name it
// kept looks up to itself rather than to the placeholder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/art/ArtCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::art::ArtCatalogue catalogue([](std::string_view) {});
    catalogue.loadJson(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& name : catalogue.names())
        if (!catalogue.contains(name) || &catalogue.lookup(name) == &engine::art::ArtCatalogue::placeholder())
            __builtin_trap();
    catalogue.lookup("no/such/picture");
    return 0;
}
