// The editor's three cast files: what a save writes, what a start reads back, and what it refuses.
#include <gtest/gtest.h>

#include "editor/cast_files.h"
#include "editor/cast_texts.h"
#include "editor_stage.h"
#include "game/preset_cast.h"
#include "persistence/save_set.h"
#include "platform/error.h"
#include "platform/log.h"
#include "world/person_json.h"

namespace {

TEST(cast_files, an_empty_cast_writes_empty_lists_and_reads_back_empty) {
    editor_stage s;
    s.start();
    EXPECT_EQ(s.view("lrect/content").child_count(), 0u);
    EXPECT_EQ(addp::infoid, -1);
    EXPECT_EQ(s.text("text0"), "");
    // With nobody shown, Save does nothing; the files are written by the writer itself.
    s.click("savebt");
    EXPECT_FALSE(s.files->exists(addp::file_names.persons));
    addp::savef();
    EXPECT_EQ(s.file("/fperson.txt"), "{\"re\":[]}");
    EXPECT_EQ(s.file("/fpersonf.txt"), "{\"re\":[]}");
    EXPECT_EQ(s.file("/fpersonlog.txt"), "[]");
    s.restart();
    EXPECT_TRUE(dns::persons.empty());
    EXPECT_TRUE(dns::personsface.empty());
    EXPECT_TRUE(addp::cast_writable);
}

TEST(cast_files, a_saved_cast_comes_back_in_order_with_faces_under_their_ids_and_oc_false) {
    editor_stage s;
    s.cast(3);
    s.start();
    // A face kept under another key goes back under its element 0.
    facerecord stray = dns::creatface(2, 3, 0);
    dns::personsface.set(2, dns::personsface.at(1));
    dns::personsface.set(9, stray);
    dns::saveinfohistory.push_back(historyrecord{3, 2, 5, 4, 7});
    dns::person_at(3).oc(true);
    s.click("savebt");
    s.restart();

    std::vector<int> ids;
    for (const auto& [id, p] : dns::persons) {
        ids.push_back(id);
        EXPECT_FALSE(p->oc()) << id;
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(dns::personsface.at(1)[0], 1);
    EXPECT_EQ(dns::personsface.at(2), stray);
    EXPECT_FALSE(dns::personsface.contains(9));
    ASSERT_EQ(dns::saveinfohistory.size(), 4u);
    EXPECT_EQ(dns::saveinfohistory[0], (historyrecord{1, 1, 1, 0}));
    EXPECT_EQ(dns::saveinfohistory[3], (historyrecord{3, 2, 5, 4, 7}));
    // The editor's reader leaves the records out of the persons' own histories.
    EXPECT_TRUE(dns::person_at(3).history.empty());
    EXPECT_EQ(s.text("lrect/content/bt3/Text"), addp::getpersonname(3) + " 0");
}

TEST(cast_files, a_repeated_id_keeps_the_later_record) {
    editor_stage s;
    s.cast(2);
    mylist<std::string> persons;
    ASSERT_TRUE(persons.fromjson(s.file("/fperson.txt")));
    {
        world_builder::reset();
        auto again = read_personjson(persons.re[1]);
        again->age(77);
        again->save();
        persons.re.push_back(write_personjson(*again));
    }
    s.files->write_text("/fperson.txt", persons.tojson());
    s.start();
    EXPECT_EQ(dns::persons.size(), 2u);
    EXPECT_EQ(dns::person_at(2).age(), 77);
}

// A store that fails its nth write, move or removal, as a full disk or a pulled plug would.
class failing_store final : public platform::file_store {
public:
    failing_store(platform::file_store& inner, int fail_at) : inner_(inner), left_(fail_at) {}
    bool exists(const std::string& n) const override { return inner_.exists(n); }
    long long size(const std::string& n) const override { return inner_.size(n); }
    platform::byte_buffer read_limited(const std::string& n, size_t max) const override {
        return inner_.read_limited(n, max);
    }
    void write_bytes(const std::string& n, platform::byte_view b, platform::file_access a) override {
        tick();
        inner_.write_bytes(n, b, a);
    }
    void copy(const std::string& f, const std::string& t) override {
        tick();
        inner_.copy(f, t);
    }
    void remove(const std::string& n) override {
        tick();
        inner_.remove(n);
    }
    void move(const std::string& f, const std::string& t) override {
        tick();
        inner_.move(f, t);
    }
    bool failed = false;

private:
    void tick() {
        if (left_-- == 0) {
            failed = true;
            throw game_error("cut off");
        }
    }
    platform::file_store& inner_;
    int left_;
};

TEST(cast_files, a_save_cut_off_at_any_step_leaves_a_whole_set_old_or_new) {
    for (int step = 0;; ++step) {
        editor_stage s;
        s.cast(2);
        const std::string old_persons = s.file("/fperson.txt");
        s.start();
        for (auto& entry : dns::persons) entry.second->age(60);
        dns::saveinfohistory.push_back(historyrecord{2, 3, 3, 1});
        auto cut = std::make_shared<failing_store>(*s.files, step);
        platform::install_data_files(cut);
        try {
            addp::savef();
        } catch (const game_error&) {
        }
        platform::install_data_files(s.files);
        s.restart();
        const int age1 = dns::person_at(1).age(), age2 = dns::person_at(2).age();
        const bool is_new = age1 == 60;
        EXPECT_EQ(age2 == 60, is_new) << "step " << step;
        EXPECT_EQ(dns::saveinfohistory.size(), is_new ? 3u : 2u) << "step " << step;
        EXPECT_EQ(s.file("/fperson.txt") == old_persons, !is_new) << "step " << step;
        for (const char* name : {"/fperson.txt.new", "/fpersonf.txt.new", "/fpersonlog.txt.new", "/fpersoncommit.txt"})
            EXPECT_FALSE(s.files->exists(name)) << name << " after step " << step;
        if (!cut->failed) break;
        ASSERT_LT(step, 20);
    }
}

TEST(cast_files, a_damaged_or_inconsistent_cast_is_reported_and_left_untouched) {
    editor_stage proto;
    proto.cast(2);
    const std::string persons = proto.file("/fperson.txt"), faces = proto.file("/fpersonf.txt");
    mylist<std::string> face_list;
    ASSERT_TRUE(face_list.fromjson(faces));
    const std::string one_face = mylist<std::string>{{face_list.re[0]}}.tojson();
    mylist<std::string> person_list;
    ASSERT_TRUE(person_list.fromjson(persons));
    const std::string only_person_2 = mylist<std::string>{{person_list.re[1]}}.tojson();
    // The faces with person 2's changed as given: the game cannot draw it.
    const auto faces_with_2 = [&](auto change) {
        mylist<std::string> list = face_list;
        for (std::string& text : list.re) {
            myarray<int> face;
            if (!face.fromjson(text) || !face.re) {
                ADD_FAILURE() << "a face of the fixture does not read: " << text;
                continue;
            }
            if (face.re->front() == 2) change(*face.re);
            text = face.tojson();
        }
        return list.tojson();
    };
    struct damaged {
        const char* what;
        std::string persons, faces, log;
        const char* reason;
    };
    const damaged cases[] = {
        {"persons do not parse", "{\"re\":[\"{\\\"ni\\\":\"]}", faces, "[]", "/fperson.txt, entry 1"},
        {"truncated faces", persons, faces.substr(0, 20), "[]", "/fpersonf.txt"},
        {"no face file", persons, "", "[]", "/fpersonf.txt: missing"},
        {"an empty face", persons, "{\"re\":[\"{\\\"re\\\":[]}\"]}", "[]", "/fpersonf.txt, entry 1"},
        {"a person without a face", persons, one_face, "[]", "no face for person 2"},
        {"no person 1", only_person_2, faces, "[]", "no person 1"},
        {"a record of nobody", persons, faces, "[[5,1,1,0]]", "belongs to person 5, who is not in the cast"},
        {"a history record of one int", persons, faces, "[[1]]",
         "/fpersonlog.txt, entry 1: history record without owner, year, month and type"},
        {"a history record without its type", persons, faces, "[[1,1,1,0],[1,1,3]]",
         "/fpersonlog.txt, entry 2: history record without owner, year, month and type"},
        {"a face longer than a save holds", persons,
         faces_with_2([](facerecord& f) { f.resize(max_record_ints + 1, 0); }), "[]",
         "/fpersonf.txt, entry 2: a face of 4097 elements"},
        {"a face cut short", persons, faces_with_2([](facerecord& f) { f.resize(19); }), "[]",
         "the face of person 2 has 19 of 46 elements"},
        {"an eye beyond the old-age marks", persons, faces_with_2([](facerecord& f) { f[5] = 49; }), "[]",
         "the face of person 2 has eye 49"},
        {"a mouth beyond the old-age marks", persons, faces_with_2([](facerecord& f) { f[6] = -1; }), "[]",
         "the face of person 2 has mouth -1"},
    };
    for (const damaged& d : cases) {
        editor_stage s;
        s.files->write_text("/fperson.txt", d.persons);
        if (!d.faces.empty()) s.files->write_text("/fpersonf.txt", d.faces);
        s.files->write_text("/fpersonlog.txt", d.log);
        platform::log_capture log;
        s.start();
        EXPECT_TRUE(log.contains(d.reason)) << d.what;
        EXPECT_TRUE(dns::persons.empty()) << d.what;
        EXPECT_FALSE(addp::cast_writable) << d.what;
        EXPECT_THROW(addp::savef(), game_error) << d.what;
        EXPECT_EQ(s.file("/fperson.txt"), d.persons) << d.what;
        EXPECT_EQ(s.files->exists("/fpersonf.txt"), !d.faces.empty()) << d.what;
        EXPECT_EQ(s.file("/fpersonlog.txt"), d.log) << d.what;
    }
}

// A new game saves the cast's records as they are: the cast takes a record exactly when the save's reader does.
TEST(cast_files, the_cast_takes_the_history_records_a_save_reads_back_and_no_others) {
    editor_stage proto;
    proto.cast(1);
    const addp::cast_texts texts{proto.file("/fperson.txt"), proto.file("/fpersonf.txt"), ""};
    for (const std::size_t ints : {std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{5}, max_record_ints,
                                   max_record_ints + 1}) {
        historyrecord record(ints, 0);
        record[0] = 1;
        std::string items;
        for (int v : record) items += (items.empty() ? "" : ",") + std::to_string(v);
        items = "[" + items + "]";

        std::string cast_said, save_said;
        try {
            addp::parse_cast({texts.persons, texts.faces, "[" + items + "]"}, addp::file_names);
        } catch (const game_error& e) {
            cast_said = e.what();
        }
        try {
            save_set::for_each_history_record(items + ",", [](std::vector<int>&) {});
        } catch (const game_error& e) {
            save_said = e.what();
        }
        EXPECT_EQ(cast_said.empty(), save_said.empty()) << ints << " ints: cast " << cast_said << "; save " << save_said;
        if (!cast_said.empty()) EXPECT_NE(cast_said.find("/fpersonlog.txt, entry 1: "), std::string::npos) << cast_said;
    }
}

TEST(cast_files, a_history_record_the_readers_would_refuse_is_never_written) {
    editor_stage s;
    s.cast(2);
    s.start();
    const std::string log = s.file("/fpersonlog.txt");
    dns::saveinfohistory.push_back(historyrecord{1, 1, 3});
    try {
        addp::savef();
        ADD_FAILURE() << "saved";
    } catch (const game_error& e) {
        EXPECT_NE(std::string(e.what()).find("entry 3: history record without owner, year, month and type"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(s.file("/fpersonlog.txt"), log);
}

TEST(cast_files, the_committed_preset_cast_passes_the_editors_checks_and_comes_back_unchanged) {
    editor_stage s;
    const root::preset_cast_texts assets = root::read_preset_cast_assets();
    const addp::parsed_cast cast =
        addp::parse_cast(assets, {"preperson/fperson", "preperson/fpersonf", "preperson/fpersonlog"});
    EXPECT_EQ(addp::cast_fault(cast), "");
    // Installed as the editor's files, read and saved again: the same three texts, so a new game is unchanged.
    s.files->write_text("/fperson.txt", assets.persons);
    s.files->write_text("/fpersonf.txt", assets.faces);
    s.files->write_text("/fpersonlog.txt", assets.log);
    s.start();
    EXPECT_EQ(addp::infoid, 1);
    EXPECT_EQ(s.view("lrect/content").child_count(), dns::persons.size());
    s.click("savebt");
    EXPECT_EQ(s.file("/fperson.txt"), assets.persons);
    EXPECT_EQ(s.file("/fpersonf.txt"), assets.faces);
    EXPECT_EQ(s.file("/fpersonlog.txt"), assets.log);
}

}  // namespace
