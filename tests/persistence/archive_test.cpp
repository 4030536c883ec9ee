#include "persistence/archive.h"

#include <gtest/gtest.h>

#include <optional>

#include "fixtures/save_world.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "game/game_reset.h"
#include "persistence/archive_views.h"
#include "persistence/history_rebuild.h"
#include "persistence/load.h"
#include "platform/ui/layout.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "rules/world/faces.h"
#include "shell/namedcall.h"
#include "shell/settings.h"
#include "texts/history/history.h"
#include "turn/turn_driver.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

using platform::ui::view;

class ArchiveTest : public ::testing::Test {
protected:
    scene_stage stage;
    save_fixture f;
    std::optional<world_builder> w;
    platform::log_capture log;
    int living = 4;
    int dead = 2;

    void SetUp() override {
        populate();
        root::register_archive_calls();
        root::gameovernum = 0;
        root::savemn = -1;
    }
    void TearDown() override {
        if (root::archive_open()) root::loadgametemp();
        root::kings.clear();
    }
    std::string own(const std::string& path) { return "Canvas/" + path; }
    std::string text(const std::string& path) { return stage.ui.text_of(own(path)); }
    bool shown(const std::string& path) { return stage.ui.is_shown(own(path)); }
    std::string slot_text(int i) { return text("memorylist/mask/content/bt" + std::to_string(i) + "/Text"); }
    std::vector<std::string> names_in(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& c : stage.ui.find(own(path)).children())
            if (!c->destroyed()) out.push_back(c->name());
        return out;
    }
    void settle() {
        for (int frames = 0; archive_load::running(); ++frames) {
            ASSERT_LT(frames, 2000) << "the archive loader did not end";
            stage.ui.step_frames(1);
        }
        stage.ui.step_frames(2);
    }
    // A fresh world (seeded: the same one each time).
    void populate() {
        w.reset();
        w.emplace();
        save_world::populate(*w, living, dead);
    }
    // The live game as a saved slot: a save of the world, copied onto slot n with its record. Filling a slot
    // starts a new game; the same world is built again afterwards.
    void archive_into(int n) {
        root::savegame1("", "");
        root::wait_for_save();
        root::savemn = n;
        root::savememory0();
        populate();
        root::savegame1("", "");  // the live game's own set again (the new game deleted it)
        root::wait_for_save();
    }
    bool slot_file(const std::string& part, int n) {
        return f.files->exists(save_set::part_file(part, save_set::memory_suffix(n)));
    }
};

TEST_F(ArchiveTest, CancelArchivesNothingAndRetiresTheEndedReign) {
    root::savegame1("", "");
    root::wait_for_save();
    root::savegame1("", "");  // a second save leaves a backup of the first
    root::wait_for_save();
    ASSERT_TRUE(f.files->exists("/ints_key_backup.sa"));
    f.files->write_text("/ints_key_backup1.sa", "x");

    root::newgame0();
    EXPECT_TRUE(shown("memorylist"));
    EXPECT_EQ(text("memorylist/title/Text"), dns::af.at("asksavef"));
    {  // the long question wraps inside its tab, and the tab sits inside the panel
        platform::ui::view& title = stage.ui.find(own("memorylist/title/Text"));
        EXPECT_LE(title.text()->layout().width, platform::ui::absolute_rect(title).w);
        EXPECT_LE(title.text()->preferred_height(), platform::ui::absolute_rect(title).h);
        const platform::ui::canvas_rect tab = platform::ui::absolute_rect(stage.ui.find(own("memorylist/title")));
        const platform::ui::canvas_rect frame = platform::ui::absolute_rect(stage.ui.find(own("memorylist/frame")));
        EXPECT_GE(tab.y, frame.y);
        EXPECT_LE(tab.y + tab.h, platform::ui::absolute_rect(stage.ui.find(own("memorylist/mask"))).y);
        EXPECT_LE(tab.w, frame.w);
    }
    EXPECT_EQ(text("memorylist/bts/enterbt/Text"), dns::af.at("cancelbt"));
    ASSERT_EQ(names_in("memorylist/mask/content"), (std::vector<std::string>{"bt0", "bt1", "bt2", "bt3", "bt4"}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(slot_text(i), dns::af.at("nomemory"));

    stage.ui.click(own("memorylist/bts/enterbt"));
    EXPECT_FALSE(shown("memorylist"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(slot_file("ints_key", i)) << i;
        EXPECT_EQ(dns::sf["memory" + std::to_string(i) + "dname"], "");
    }
    // The ended reign is gone from every set a load would fall back to.
    for (const char* name : {"/ints_key.sa", "/ints_key_backup.sa", "/ints_key_backup1.sa"})
        EXPECT_FALSE(f.files->exists(name)) << name;
}

TEST_F(ArchiveTest, OverwritingASlotReplacesItsWholeSetAndRecordAndSurvivesAQuit) {
    dns::ints.set("year", 12);
    root::gameovernum = 2;
    archive_into(2);
    // An older game's numbered file past the slot's own, and one at an index the new set does not reach.
    f.files->write_text(save_set::numbered_file(save_set::dead_family, 3, save_set::memory_suffix(2)), "old");
    f.files->write_text(save_set::numbered_file(save_set::log_family, 0, save_set::memory_suffix(2)), "old");
    EXPECT_EQ(dns::sf["memory2r"], "2");

    dns::helps.set("dname", "大宁");
    dns::ints.set("year", 30);
    root::gameovernum = 4;
    root::newgame0();
    const std::string label = slot_text(2);
    EXPECT_EQ(label.find("大梁" + dns::af.at("dname")), 0u) << label;
    stage.ui.click(own("memorylist/mask/content/bt2"));
    EXPECT_EQ(stage.ui.text_of(scene_stage::in_this1("yesorno/Image/Text")), dns::af.at("asksavememory"));
    EXPECT_TRUE(shown("memorylist"));  // no: the chooser stays
    stage.click("yesorno/Image/yesbt");

    EXPECT_EQ(dns::sf["memory2dname"], "大宁");
    EXPECT_EQ(dns::sf["memory2year"], "30");
    EXPECT_EQ(dns::sf["memory2r"], "4");
    EXPECT_FALSE(dns::sf["memory2name"].empty());
    EXPECT_FALSE(f.files->exists(save_set::numbered_file(save_set::dead_family, 3, save_set::memory_suffix(2))));
    const std::string log0 = save_set::numbered_file(save_set::log_family, 0, save_set::memory_suffix(2));
    ASSERT_TRUE(f.files->exists(log0));  // the world's histories went with it
    EXPECT_NE(f.files->read_text(log0), "old");
    EXPECT_NE(root::memory_label(2, "dname0").find(dns::af.at("mgameover4")), std::string::npos);

    // A quit before the new game's first save: the settings on disk never got the record.
    const std::string before = root::memory_label(2, "dname0");
    for (const char* field : {"dname", "name", "year", "r"}) dns::sf.set(std::string("memory2") + field, "");
    EXPECT_TRUE(root::memory_used(2));
    EXPECT_EQ(root::memory_label(2, "dname0"), before);
    EXPECT_EQ(dns::sf["memory2dname"], "大宁");
    EXPECT_EQ(root::memory_label(1, "dname0"), dns::af.at("nomemory"));
}

TEST_F(ArchiveTest, ParkingAndClosingGiveBackTheLiveGameEvenAfterAFailedLoad) {
    archive_into(1);
    f.files->write_text(save_set::part_file("helps_value", save_set::memory_suffix(1)), "not a cipher");
    archive_into(3);
    const std::string live = save_world::digest();
    const auto sa_before = f.files->read_bytes("/helps_value.sa");

    root::showmemory();
    EXPECT_TRUE(root::archive_open());
    EXPECT_TRUE(dns::persons.empty());
    EXPECT_FALSE(shown("sysbt"));
    for (int i = 0; i < 5; ++i) {
        const bool used = i == 1 || i == 3;
        EXPECT_EQ(stage.ui.find(own("memorylist/mask/content/bt" + std::to_string(i))).button()->interactable(), used);
    }

    stage.ui.click(own("memorylist/mask/content/bt1"));
    settle();
    EXPECT_EQ(stage.ui.text_of(scene_stage::in_this1("helps/Image/Text")), dns::af.at("memoryerr"));
    EXPECT_TRUE(shown("memorylist"));
    EXPECT_FALSE(shown("memory"));

    // A save and a month asked for while the archive is open touch nothing.
    root::savegame1("resume", "");
    root::wait_for_save();
    root::shownext();
    EXPECT_EQ(f.files->read_bytes("/helps_value.sa"), sa_before);

    stage.ui.click(own("memorylist/mask/content/bt3"));
    settle();
    EXPECT_TRUE(shown("memory"));
    EXPECT_FALSE(dns::persons.empty());
    stage.ui.click(own("memory/bts/backbt"));
    EXPECT_FALSE(shown("memory"));
    EXPECT_TRUE(shown("memorylist"));

    stage.ui.click(own("memorylist/bts/enterbt"));
    EXPECT_FALSE(root::archive_open());
    EXPECT_TRUE(dns::temppersons.empty());
    EXPECT_TRUE(shown("sysbt"));
    // The deferred save ran on the live game once the archive closed.
    root::wait_for_save();
    EXPECT_EQ(dns::helps["savefunc"], "resume");
    EXPECT_NE(f.files->read_bytes("/helps_value.sa"), sa_before);
    dns::helps.set("savefunc", "");
    EXPECT_EQ(save_world::digest(), live);
}

TEST_F(ArchiveTest, ASlotWithoutDeadOrLogFilesLoadsPersonsFacesAndThePlaceholder) {
    const int king = dns::kingid();
    archive_into(0);
    const std::string slot = save_set::memory_suffix(0);
    for (const auto& family : save_set::families)
        for (int k = 0; k < 4; ++k) f.files->remove(save_set::numbered_file(family, k, slot));
    // The faces: the ruler's face twice, a shorter one after it and one whose sex is 0 after that.
    const facerecord face = dns::personsface.at(king);
    facerecord shorter(face.begin(), face.begin() + 3);
    facerecord unsexed = face;
    unsexed.push_back(7);
    unsexed[1] = 0;
    // Each item of an itemlist is followed by a comma.
    std::string items;
    for (const facerecord& r : {face, shorter, unsexed})
        items += platform::json(re_json::write(r)).dump() + ",";  // a face text: {"re":[...]}
    f.files->write_bytes(save_set::part_file("persons_face1", slot), save_set::compress_text(items));
    // A log with one record of the ruler and one of a person the archive does not hold.
    const std::string log_items = platform::json(historyrecord{king, 1, 1, 19}).dump() + "," +
                                  platform::json(historyrecord{99999, 1, 1, 19}).dump() + ",";

    root::showmemory();
    root::loadgame1(0, "");
    settle();
    EXPECT_EQ(dns::persons.size(), dns::temppersons.size() - static_cast<size_t>(dead));  // the living only
    EXPECT_EQ(dns::personsface.size(), 1u);
    EXPECT_EQ(dns::personsface.at(king), face);
    for (const auto& [id, p] : dns::persons) EXPECT_TRUE(p->history.empty()) << id;
    EXPECT_EQ(dns::onstars.items(), dns::temponstars.items());

    root::showmemorycontent();
    stage.ui.step_frames(2);
    ASSERT_EQ(names_in("memory/crect/content").size(), 1u);
    const auto placeholder = history::re(historyrecord{0, 0, 0, 432});
    ASSERT_TRUE(placeholder && placeholder->size() == 1);
    EXPECT_EQ(stage.ui.find(own("memory/crect/content")).children().front()->at("text1").text()->text(),
              placeholder->front());

    f.files->write_bytes(save_set::numbered_file(save_set::log_family, 0, slot), save_set::compress_text(log_items));
    root::clearperson();
    root::loadgame1(0, "");
    settle();
    ASSERT_EQ(dns::person_at(king).history.size(), 1u);
    EXPECT_EQ(dns::person_at(king).history.front(), (historyrecord{king, 1, 1, 19}));
    EXPECT_EQ(dns::find_person(99999), nullptr);
    // A history rebuild while the archive is open reads the slot's logs, not the live game's.
    root::resetlog(king);
    EXPECT_EQ(dns::person_at(king).history.size(), 1u);
}

// Two reigns: the first from year 10, the second from year 30; the archive ends in year 45.
TEST_F(ArchiveTest, TheBookListsEachReignsRulersAndPeople) {
    w.reset();
    w.emplace();
    world_builder& book = *w;
    dns::ints.set("year", 45);
    dns::ints.set("dyear0", 10);
    dns::ints.set("dyear1", 30);
    dns::helps.set("dyear0", "景和");
    dns::helps.set("dyear1", "永安");
    person& first = book.ruler();
    person& old_partner = book.add(3, 70);  // died long before the first reign began
    old_partner.par(first.id());
    old_partner.live(false);
    old_partner.deadyear(5);
    person& clan = book.add(3, 40);  // died under the first ruler
    world_builder::hold_rank(clan, 9);
    clan.live(false);
    clan.deadyear(20);
    person& second = book.add(4, 30);
    world_builder::hold_post(second, 1, 0);
    person& minister = book.official(12, 2);  // alive at the end
    person& starred = book.add(4, 22);
    dns::onstars.add(starred.id());
    for (const auto& [id, p] : dns::persons) dns::personsface.set(id, dns::creatface(id, p->sex(), 0));

    root::showmemorycontent();
    stage.ui.step_frames(1);
    EXPECT_EQ(root::kings, (std::vector<int>{first.id(), second.id()}));
    EXPECT_EQ(root::reign_years(0), 20);
    EXPECT_EQ(root::reign_years(1), 15);
    EXPECT_EQ(text("memory/lrect/content/bt1/text2"), dns::af.at("dname2") + "15" + dns::af.at("date1"));
    EXPECT_EQ(text("memory/lrect/content/bt0/text1"), dns::af.at("dname1") + " 景和");

    using lists = std::vector<std::vector<int>>;
    EXPECT_EQ(root::memory_people(0), (lists{{old_partner.id()}, {clan.id()}, {}, {}}));
    EXPECT_EQ(root::memory_people(1), (lists{{}, {}, {minister.id()}, {starred.id()}}));
    const std::string dead_entry = "memory/rrect/content/bg0/face" + std::to_string(old_partner.id());
    EXPECT_EQ(text(dead_entry + "/text2"), dns::getyear(5 - old_partner.age()) + "-" + dns::getyear(5));
    EXPECT_EQ(text(dead_entry + "/namebt/Text"), dns::rename(old_partner.id()));

    // Folds: a closed one opens alone, the open one closes all.
    auto open_pages = [&] {
        std::vector<int> open;
        for (int i = 0; i < 4; ++i)
            if (stage.ui.find(own("memory/rrect/content/bg" + std::to_string(i))).active()) open.push_back(i);
        return open;
    };
    EXPECT_TRUE(open_pages().empty());
    stage.ui.click(own("memory/rrect/content/bt1"));
    EXPECT_EQ(open_pages(), std::vector<int>{1});
    stage.ui.click(own("memory/rrect/content/bt2"));
    EXPECT_EQ(open_pages(), std::vector<int>{2});
    stage.ui.click(own("memory/rrect/content/bt2"));
    EXPECT_TRUE(open_pages().empty());

    // The second ruler's entry is the one highlighted; the lists follow a frame later.
    stage.ui.click(own("memory/lrect/content/bt1"));
    stage.ui.step_frames(1);
    EXPECT_NE(stage.ui.find(own("memory/lrect/content/bt1")).image()->tint, platform::ui::color{});
    EXPECT_EQ(stage.ui.find(own("memory/lrect/content/bt0")).image()->tint, platform::ui::color{});
    EXPECT_EQ(names_in("memory/rrect/content/bg2"), std::vector<std::string>{"face" + std::to_string(minister.id())});

    dns::ints.set("year", 30);  // a last reign shorter than a year still counts one
    EXPECT_EQ(root::reign_years(1), 1);
}

}  // namespace
