#include "persistence/part_prefetch.h"

#include <gtest/gtest.h>

#include "fixtures/save_world.h"
#include "fixtures/world_builder.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/json.h"
#include "world/person_json.h"

namespace {

using save_load::part_kind;

// A record as the save would write it again: every slot, set and map in its order.
std::string written(person& p) {
    p.save();
    std::string text = write_personjson(p);
    p.drop_save_arrays();
    return text;
}

// The records of a persons' file read one by one from its items, as the load took them in before.
std::vector<std::string> one_by_one(const platform::file_store& files, const std::string& name, part_kind kind) {
    const std::string text = save_set::read_compressed_text(files, name);
    const auto items = kind == part_kind::person_items
                           ? save_set::read_string_items(text, "zdeadpersons_value", save_set::person_items)
                           : save_set::read_wrapped_strings(text, "persons_value", save_set::person_items);
    std::vector<std::string> out;
    for (const auto& item : items) {
        auto p = read_personjson(item);
        p->load();
        out.push_back(written(*p));
    }
    return out;
}

std::vector<std::string> written_all(save_load::part_read& read) {
    EXPECT_FALSE(read.items_failure);
    EXPECT_FALSE(read.record_failure);
    std::vector<std::string> out;
    for (auto& p : read.persons) out.push_back(written(*p));
    return out;
}

class PartPrefetch : public ::testing::Test {
protected:
    save_fixture f;
    world_builder w;
    const std::string dead = save_set::numbered_file(save_set::dead_family, 0, ".sa");
    const std::string living = "/persons_value1.sa";
    void SetUp() override {
        save_world::populate(w, 8, 3);
        root::savegame1("", "");
        root::wait_for_save();
    }
    std::string rethrown(const std::exception_ptr& failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const game_error& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(PartPrefetch, PersonsReadAheadEqualThoseReadOneByOne) {
    save_load::part_prefetch ahead(*f.files, {{dead, part_kind::person_items}, {living, part_kind::wrapped_person_items}}, 2);
    auto dead_read = ahead.take(dead, part_kind::person_items);
    auto living_read = ahead.take(living, part_kind::wrapped_person_items);
    const auto dead_records = one_by_one(*f.files, dead, part_kind::person_items);
    const auto living_records = one_by_one(*f.files, living, part_kind::wrapped_person_items);
    ASSERT_EQ(dead_records.size(), 3u);
    ASSERT_EQ(living_records.size(), 10u);  // with the ruler and the consort
    EXPECT_EQ(written_all(dead_read), dead_records);
    EXPECT_EQ(written_all(living_read), living_records);
    EXPECT_EQ(dead_read.items, 3u);
}

TEST_F(PartPrefetch, TakenOutOfOrderOrAsAnotherKindEachFileStillReadsWhole) {
    const std::string text = save_set::read_compressed_text(*f.files, living);
    save_load::part_prefetch ahead(*f.files, {{dead, part_kind::person_items}, {living, part_kind::wrapped_person_items}}, 1);
    // The living first: the dead file listed before it is passed by; then the dead read at once.
    EXPECT_EQ(ahead.take(living, part_kind::text).text, text);
    EXPECT_EQ(ahead.take(dead, part_kind::person_items).persons.size(), 3u);
    EXPECT_EQ(ahead.take(living, part_kind::wrapped_person_items).persons.size(), 10u);
    EXPECT_THROW(ahead.take("/zdeadpersons_value7.sa", part_kind::person_items), game_error);
}

TEST_F(PartPrefetch, FailuresOfTheFileItsItemsAndItsRecordsAreKeptApart) {
    // A record the game never writes, third of four: the two before it are read, the failure kept.
    person odd;
    odd.id(90);
    odd.ni[0] = 1 << 30;
    const std::string good_record = save_set::read_wrapped_strings(
        save_set::read_compressed_text(*f.files, living), "persons_value", save_set::person_items)[2];
    const std::string good = platform::dump_json(platform::json(good_record)) + ",";
    const std::string bad = platform::dump_json(platform::json(write_personjson(odd))) + ",";
    f.files->write_bytes(dead, save_set::compress_text(good + good + bad + good));
    auto read = save_load::read_part(*f.files, dead, part_kind::person_items);
    EXPECT_EQ(read.items, 4u);
    EXPECT_EQ(read.persons.size(), 2u);
    ASSERT_TRUE(read.record_failure);
    EXPECT_NE(rethrown(read.record_failure).find("slot 0"), std::string::npos);
    EXPECT_FALSE(read.items_failure);

    f.files->write_bytes(dead, save_set::compress_text("[1],"));
    read = save_load::read_part(*f.files, dead, part_kind::person_items);
    ASSERT_TRUE(read.items_failure);
    EXPECT_TRUE(read.persons.empty());
    EXPECT_NE(rethrown(read.items_failure).find("zdeadpersons_value"), std::string::npos);

    // An empty dead file holds no one; a living list must have its wrapper; a file that does not inflate throws.
    f.files->write_bytes(dead, save_set::compress_text(""));
    read = save_load::read_part(*f.files, dead, part_kind::person_items);
    EXPECT_TRUE(read.persons.empty());
    EXPECT_FALSE(read.items_failure);
    f.files->write_bytes(living, save_set::compress_text(""));
    EXPECT_TRUE(save_load::read_part(*f.files, living, part_kind::wrapped_person_items).items_failure);
    f.files->write_text(living, "not zlib");
    save_load::part_prefetch ahead(*f.files, {{living, part_kind::wrapped_person_items}}, 1);
    EXPECT_THROW(ahead.take(living, part_kind::wrapped_person_items), game_error);
}

}  // namespace
