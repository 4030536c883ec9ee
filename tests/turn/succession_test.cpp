#include "turn/succession.h"

#include <gtest/gtest.h>

#include "fixtures/world_builder.h"
#include "shell/screen_calls.h"
#include "world/dns.h"

namespace {

TEST(Kingdead, StopsTheIdleScreenAndAsksForTheNotice) {
    world_builder w;
    dns::ongame = true;
    root::kingdead();
    EXPECT_FALSE(dns::ongame);
    const auto* notice = screen_calls::last("kingdead");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->texts, (std::vector<std::string>{"kingdeadt0", "kingdead1"}));
    dns::ongame = true;
}

}  // namespace
