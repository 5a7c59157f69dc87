/*
 * Feeds addresses to the opener with a recording launcher in place of a real one, so no browser
 * starts and the exact argument list can be compared.
 */
#include <gtest/gtest.h>

#include "platform/device/Browser.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

TEST(BrowserTest, OpensOnlyWebAddressesAndPassesThemAsOneArgument) {
    test::TestWorld world;
    std::vector<std::vector<std::string>> launched;
    // The launcher holds a reference to the local list, so it is replaced at the end of the test,
    // before that list goes.
    Browser::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // The scheme is matched without regard to case, the host may not be empty, and a space or line
    // break anywhere refuses the whole address.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/studio", true},
        {"HTTP://example.org", true},
        {"http://example.org/a?b=c&d=$(reboot)", true}, // shell characters are harmless: no shell runs
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.org", false},
        {"https://example.org\n--new-window", false},
        {"-https://example.org", false},
        {"", false},
    };
    for (const auto& [url, accepted] : cases)
        EXPECT_EQ(Browser::OpenURL(url), accepted) << url;
    // The accepted addresses are the first three, so index 2 is the one with shell characters,
    // which must arrive unaltered.
    ASSERT_EQ(launched.size(), 3u);
    EXPECT_EQ(launched[2], (std::vector<std::string>{"xdg-open", "http://example.org/a?b=c&d=$(reboot)"}));
    EXPECT_TRUE(world.Logged("only http and https addresses are opened"));
    Browser::SetLauncher({});
}

} // namespace
} // namespace ostrel
