#pragma once
// Capital letters for the words the games show, by Unicode's full case
// mapping (ICU, language-neutral rules): "Bär" -> "BÄR", "œuf" -> "ŒUF",
// "weiß" -> "WEISS" (the sharp s becomes SS, as German writes it in
// capitals; the capital ẞ is not used). Spaces and signs stay as they are.
#include <string>
#include <string_view>

namespace engine::art {

// `utf8` in capitals; text that is not valid UTF-8 is returned unchanged.
std::string upperCase(std::string_view utf8);

}  // namespace engine::art
