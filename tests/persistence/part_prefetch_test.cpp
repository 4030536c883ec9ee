#include "persistence/part_prefetch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "fixtures/save_world.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/json.h"
#include "world/dns.h"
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

// The data folder as the load sees it, on a slow medium for the threads reading ahead (each of their reads is
// done over several times), noting whether it was changed while one of them was still reading from it.
class watched_files final : public platform::file_store {
public:
    explicit watched_files(std::shared_ptr<platform::memory_file_store> inner) : inner_(std::move(inner)) {}
    bool exists(const std::string& name) const override { return inner_->exists(name); }
    long long size(const std::string& name) const override { return inner_->size(name); }
    platform::byte_buffer read_limited(const std::string& name, size_t max_bytes) const override {
        const bool ahead = std::this_thread::get_id() != main_;
        if (ahead) ++reads_ahead_;
        struct done {
            std::atomic<int>& n;
            bool counted;
            ~done() {
                if (counted) --n;
            }
        } end{reads_ahead_, ahead};
        for (int again = 1; ahead && again < 10; ++again) inner_->read_limited(name, max_bytes);
        return inner_->read_limited(name, max_bytes);
    }
    void write_bytes(const std::string& name, platform::byte_view bytes, platform::file_access access) override {
        note_change();
        inner_->write_bytes(name, bytes, access);
    }
    void copy(const std::string& from, const std::string& to) override {
        note_change();
        inner_->copy(from, to);
    }
    void remove(const std::string& name) override {
        note_change();
        inner_->remove(name);
    }
    void move(const std::string& from, const std::string& to) override {
        note_change();
        inner_->move(from, to);
    }
    bool changed_under_a_read = false;

private:
    void note_change() { changed_under_a_read |= reads_ahead_ > 0; }
    std::shared_ptr<platform::memory_file_store> inner_;
    std::thread::id main_ = std::this_thread::get_id();
    mutable std::atomic<int> reads_ahead_{0};
};

// A set that fails early in its load is moved aside while the files after the failing one are still being read
// ahead: those reads end first, or the move changes the folder under them.
TEST(PartPrefetchLoad, AFailedSetIsMovedAsideOnlyOnceItsReadsAheadEnded) {
    scene_stage stage;
    save_fixture f;
    world_builder w;
    save_world::populate(w, 8, 3);
    root::savegame1("", "");
    root::wait_for_save();
    ASSERT_EQ(dns::sf["zpersonsface"], "1");
    // The face part does not inflate; the dead file listed after it is large and takes long to read.
    f.files->write_text("/persons_face1.sa", "not zlib");
    platform::byte_buffer noise(size_t{16} << 20);
    std::mt19937 bits(7);
    for (auto& b : noise) b = static_cast<std::uint8_t>(bits());
    f.files->write_bytes(save_set::numbered_file(save_set::dead_family, 0, ".sa"), noise);
    save_world::before_manifests(*f.files, save_set::current);
    auto watched = std::make_shared<watched_files>(f.files);
    platform::install_data_files(watched);
    ASSERT_TRUE(save_world::load_to_the_end(stage));
    platform::install_data_files(f.files);
    EXPECT_TRUE(f.files->exists("/ints_key_broken.sa")) << "the failed set is kept aside";
    EXPECT_FALSE(watched->changed_under_a_read);
}

}  // namespace
