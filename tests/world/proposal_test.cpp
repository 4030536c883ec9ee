/*
 * Checks how proposals get their ids and pass through JSON text. On the way out save() must run
 * before write_projson, since it puts the talk table into a key array and a value array; on the
 * way back read_projson fills those arrays and load() rebuilds talk from them.
 */
#include "world/proposal.h"

#include <gtest/gtest.h>

#include <memory>

#include "fixtures/world_builder.h"
#include "platform/error.h"
#include "world/dns.h"

namespace {

TEST(Proposal, NewIdIsTheSmallestFree) {
    world_builder w;
    EXPECT_EQ(free_pro_id(), 0);
    // Ids 0, 1 and 3 are taken, so the gap at 2 wins over 4.
    for (int id : {0, 1, 3}) dns::pros.set(id, std::make_shared<pro>());
    EXPECT_EQ(free_pro_id(), 2);
}

TEST(Proposal, SavedTextRoundTripsTalkInOrder) {
    pro p;
    EXPECT_EQ(p.pid, -1);
    EXPECT_EQ(p.time, 999);
    p.id = 4;
    p.pid = 17;
    p.content = {21, 3};
    // Key 12 goes in before 7, so sorting the keys would show up in the text.
    p.talk.set(12, 2);
    p.talk.set(7, 1);
    p.save();
    const std::string text = write_projson(p);
    EXPECT_EQ(text, R"({"id":4,"pid":17,"addf":false,"content":[21,3],"time":999,"_talk_key":[12,7],)"
                    R"("_talk_value":[2,1]})");

    pro back = read_projson(text);
    back.load();
    EXPECT_EQ(back.id, 4);
    EXPECT_EQ(back.pid, 17);
    EXPECT_EQ(back.content, (std::vector<int>{21, 3}));
    EXPECT_EQ(back.talk.keys(), (std::vector<int>{12, 7}));
    EXPECT_EQ(back.talk.at(12), 2);
    EXPECT_TRUE(back._talk_key.has_value());  // the arrays stay after loading
}

TEST(Proposal, MissingFieldsKeepDefaultsAndBadTalkIsRejected) {
    pro bare = read_projson(R"({"id":2})");
    bare.load();
    EXPECT_EQ(bare.time, 999);
    EXPECT_FALSE(bare.content.has_value());
    EXPECT_TRUE(bare.talk.empty());
    // Content that is absent is written as an empty array.
    EXPECT_EQ(write_projson(bare), R"({"id":2,"pid":-1,"addf":false,"content":[],"time":999,"_talk_key":[],)"
                                   R"("_talk_value":[]})");

    // Unequal lengths, a repeated key and a missing value array all parse; load() is what rejects
    // them.
    for (const char* text : {R"({"_talk_key":[1,2],"_talk_value":[3]})", R"({"_talk_key":[1,1],"_talk_value":[3,4]})",
                             R"({"_talk_key":[1]})"}) {
        pro p = read_projson(text);
        EXPECT_THROW(p.load(), game_error) << text;
    }
    EXPECT_THROW(read_projson(R"({"addf":1})"), game_error);
    EXPECT_THROW(read_projson("[]"), game_error);
}

}  // namespace
