#pragma once
// The world the composer tests share. Every text reads as its key in angle brackets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/key_texts.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "texts/history/history.h"
#include "world/dns.h"

using record = std::vector<int>;

// A small world: the ruler (1, sex 4), a man (2, sex 3) from province 3, a woman (3, sex 4); era 0 is "E".
// Every text reads as its key in angle brackets, so the date of year 3, month 5 is "E<n3><date1> <n5><date2> ".
class composer : public ::testing::Test {
protected:
    void SetUp() override {
        w.ruler();
        w.add(3).prov(3);
        w.add(4);
        dns::ints.set("dyear0", 1);
        dns::helps.set("dyear0", "E");
    }
    // The pieces of a record that must compose, and whether a record fails with the composer's log lines.
    textsegments of(const record& r) {
        auto pieces = history::re(r);
        EXPECT_TRUE(pieces) << testing::PrintToString(r);
        return pieces.value_or(textsegments{});
    }
    bool fails(const record& r) {
        platform::log_capture log;
        return !history::re(r) && log.contains("!!!!");
    }
    const std::string date = "E<n3><date1> <n5><date2> ";
    world_builder w;
    key_texts texts;
};
