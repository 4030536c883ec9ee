/*
 * Checks what app() answers with nothing installed and how an installed recorder takes over its
 * calls. The installed object is shared by the whole program, so the test that sets it also clears
 * it with nullptr. The address rules are tried on a local recorder that is called directly.
 */
#include "platform/app_services.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace {

TEST(app_services, stand_in_answers_desktop_kind_and_build_version) {
    EXPECT_EQ(platform::app().platform_kind(), "pc");
    EXPECT_EQ(platform::app().version(), VYR_VERSION);
    EXPECT_FALSE(platform::app().version().empty());
}

TEST(app_services, installed_services_replace_the_stand_in_until_removed) {
    platform::recording_app_services mine;
    platform::install_app_services(&mine);
    platform::app().quit();
    platform::app().set_resolution(platform::full_screen_mode);
    // The recorder is a local variable, so it is taken out before the test returns; its counts can
    // still be read directly.
    platform::install_app_services(nullptr);
    EXPECT_EQ(mine.quit_requests, 1);
    EXPECT_EQ(mine.resolution(), platform::full_screen_mode);
    EXPECT_NE(&platform::app(), &mine);
}

TEST(app_services, only_web_addresses_are_opened) {
    struct url_case {
        const char* url;
        bool opened;
    };
    const url_case cases[] = {
        {"https://example.org/vyr/help", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
    };
    platform::recording_app_services services;
    platform::log_capture capture;
    for (const auto& c : cases) {
        EXPECT_EQ(services.open_url(c.url), c.opened) << c.url;
    }
    // Only the first two rows are accepted, and refused addresses leave no entry in the list.
    EXPECT_EQ(services.opened_urls.size(), 2u);
    EXPECT_TRUE(capture.contains("file:///etc/passwd"));
}

}  // namespace
