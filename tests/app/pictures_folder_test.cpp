// The desktop's folder for saved paintings, from the environment and the
// user's folder settings.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "app/PicturesFolder.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// The cases build on one another from the weakest source to the strongest: the default, then the
// settings file, then the environment.
TEST(PicturesFolder, FollowsTheUsersPicturesFolderAndFallsBackToPictures) {
    tumbletop::testing::TestWorld w;  // for a fresh folder to stand as the home folder
    const fs::path home = w.dataDir() / "home";
    fs::create_directories(home / ".config");
    std::map<std::string, std::string> vars{{"HOME", home.string()}};
    // The map is held by reference, so later changes to `vars` reach the function under test. The
    // returned pointer lasts only as long as the entry is unchanged.
    auto env = [&vars](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(tumbletop::desktopGalleryFolder(env), home / "Pictures" / "Tumbletop");

    std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                          "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                          "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // The $HOME inside the file is replaced by the HOME given through `env`.
    EXPECT_EQ(tumbletop::desktopGalleryFolder(env), home / "Bilder" / "Tumbletop");

    // The variable wins although the file still names Bilder.
    vars["XDG_PICTURES_DIR"] = "/srv/photos";
    EXPECT_EQ(tumbletop::desktopGalleryFolder(env), fs::path("/srv/photos/Tumbletop"));

    // Without even HOME there is nothing to build on, and the result is an empty path.
    vars.clear();
    EXPECT_EQ(tumbletop::desktopGalleryFolder(env), fs::path());
}

}  // namespace
