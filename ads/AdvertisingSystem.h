#pragma once
// One class-level operation per ad method of the host's activity. Each writes
// its log line, reaches the activity through the engine's player class and
// calls the method by name. Every failure (no host, no such method, the host
// threw) is dropped: ads never fail towards the game.
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace tumbletop {

class AdvertisingSystem {
public:
    static void ADShowKaiPing();
    static void ADShowBanner();
    static void ADShowReward(const std::string& award);
    static void ADShowNative();
    static void ADShowNative_IntervalTime();
    static void ADShowNative_IntervalNumber();
    static void ADShowChaPing();
    static void ADShowQuit();
    static void ADShowMoreExciting();
    static void ADShowMobileType();
    static void YinSiZhengCe();
    static void OpenAD();
    static void CloseAD();

    // The host call protocol: log (when there is a line), open the player
    // class, read its current activity, call `method`, release both handles.
    static void callHost(const std::string& method, const std::optional<std::string>& argument = std::nullopt,
                         const std::string& logLine = {});
    // A static String of the activity's class; none on any error.
    static std::optional<std::string> readActivityString(const std::string& field);
};

}  // namespace tumbletop
