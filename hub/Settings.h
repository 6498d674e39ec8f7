#pragma once
// Store and share links of the app: configuration values kept in one place,
// read by no game logic (the link buttons of the menu open nothing).
namespace tumbletop::settings {

inline constexpr const char* kMarketMakerGames = "market://search?q=pub:Lumora";
inline constexpr const char* kMarketGame = "market://details?id=com.lumora.tumbletop";
inline constexpr const char* kPlayStoreGame = "https://play.google.com/store/apps/details?id=com.lumora.tumbletop";
inline constexpr const char* kShareTitle = "Tumbletop";
inline constexpr const char* kShareSubject = "Lumora games";

}  // namespace tumbletop::settings
