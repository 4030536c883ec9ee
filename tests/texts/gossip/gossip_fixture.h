#pragma once
// The world the gossip tests share: the ruler (1), the teller (2), and A, B, C (3, 4, 5; B a woman). Every text
// reads as its key in angle brackets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/key_texts.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "texts/gossip/gossip.h"
#include "world/dns.h"
#include "world/names.h"
#include "world/person.h"

using record = std::vector<int>;

class gossip_world : public ::testing::Test {
protected:
    void SetUp() override {
        w.ruler();
        teller = &w.add(3);
        w.official(12, 2, 3);
        w.add(4);
        w.add(3);
    }
    static constexpr int ruler = 1, A = 3, B = 4, C = 5, nobody = 77;
    record of(int type, std::vector<int> persons = {A, B, C}) {
        record r{6, type};
        r.insert(r.end(), persons.begin(), persons.end());
        return r;
    }
    textsegments says(const record& r) {
        auto words = gossip::re(2, r);
        EXPECT_TRUE(words) << testing::PrintToString(r);
        return words.value_or(textsegments{});
    }
    // Whether the composed words hold the text of key somewhere.
    bool says_key(const record& r, const std::string& key) {
        for (const std::string& s : says(r))
            if (s.find("<" + key + ">") != std::string::npos) return true;
        return false;
    }
    std::string title(int id) { return dns::person_at(id).rejobints(false); }
    world_builder w;
    key_texts texts;
    person* teller = nullptr;
};
