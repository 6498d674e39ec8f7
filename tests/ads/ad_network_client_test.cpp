// The ad network client the main menu starts: its identifier is configuration.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ads/AdNetworkClient.h"
#include "tests/support/TestWorld.h"

using tumbletop::AdSettings;
using tumbletop::DesktopAdNetworkClient;

namespace {

// The settings are provided before the start, and the client has to use them as they are.
// Comparing the whole list also shows that it was initialized exactly once.
TEST(AdNetworkClient, StartsTheDesktopClientWithTheConfiguredIdentifier) {
    tumbletop::testing::TestWorld w;
    w->provide<AdSettings>(std::make_shared<AdSettings>(AdSettings{"app-from-settings"}));
    tumbletop::startAdNetworkClient(w.engine());
    // The service is registered under its base type, so the cast checks that the desktop client
    // was chosen; any other type would give null.
    auto* client = dynamic_cast<DesktopAdNetworkClient*>(w->service<tumbletop::AdNetworkClient>());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->initializations(), std::vector<std::string>{"app-from-settings"});
}

TEST(AdNetworkClient, IdentifierComesFromTheEnvironmentAndIsEmptyWithoutIt) {
    ::unsetenv(AdSettings::kAppIdVariable);
    // The variable was cleared just before, so a value inherited from the shell cannot affect this
    // check.
    EXPECT_EQ(AdSettings::fromEnvironment().adNetworkAppId, "");
    ::setenv(AdSettings::kAppIdVariable, "app-from-environment", 1);
    tumbletop::testing::TestWorld w;
    // The identifier is read during this call: the variable is removed right afterwards, for the
    // sake of later tests, and the client still has the value.
    tumbletop::startAdNetworkClient(w.engine());
    ::unsetenv(AdSettings::kAppIdVariable);
    auto& client = static_cast<DesktopAdNetworkClient&>(tumbletop::adNetworkClientOf(w.engine()));
    EXPECT_EQ(client.initializations(), std::vector<std::string>{"app-from-environment"});
}

}  // namespace
