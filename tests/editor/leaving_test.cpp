// The editor's back key closes the panel on top and quits from the form, asking first when work is unsaved; Save
// says on screen what it did; an unreadable cast says so at the start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "editor_stage.h"
#include "platform/error.h"
#include "platform/folder_lock.h"

namespace {

struct back_key {
    editor_stage& s;
    int quits = 0;
    void press() {
        addp::onbackkey([this] { ++quits; });
        s.ui.step_frames(1);
    }
    bool shown(const char* panel) { return s.ui.is_shown(editor_stage::at(panel)); }
};

TEST(editor_back_key, closes_the_panel_on_top_first_then_quits_asking_only_when_work_is_unsaved) {
    editor_stage s;
    s.cast(3);
    s.start();
    back_key b{s};
    s.click("bt1");  // the feelings list
    EXPECT_EQ(s.text("list/savebt/Text"), addp::af.at("addp_writefeel"));
    s.type("list/rect/content/bt3/InputField", "55");
    s.click("jobbt");  // the office map, over it
    s.click("face/bt1");  // the face panel, under both
    b.press();
    EXPECT_FALSE(b.shown("jobmap"));
    EXPECT_TRUE(b.shown("list"));
    b.press();
    EXPECT_FALSE(b.shown("list"));
    EXPECT_EQ(dns::person_at(1).loyalty.find(3), nullptr) << "a list closed by the back key writes nothing";
    EXPECT_TRUE(b.shown("creatface"));
    b.press();
    EXPECT_FALSE(b.shown("creatface"));
    EXPECT_EQ(b.quits, 0);
    s.click("bt5");  // a picker's list only closes
    EXPECT_EQ(s.text("list/savebt/Text"), addp::af.at("addp_close"));
    b.press();
    b.press();
    EXPECT_EQ(b.quits, 1) << "nothing unsaved: at once";

    for (const char* edit : {"form", "record"}) {
        SCOPED_TRACE(edit);
        if (std::string(edit) == "form")
            s.type("text3/InputField", "61");
        else
            s.click("bt0");  // a random name, in the record at once
        const int before = b.quits;
        b.press();
        ASSERT_TRUE(b.shown("ask"));
        EXPECT_EQ(s.text("ask/Text"), addp::af.at("addp_askquit"));
        b.press();  // the question is on top: no
        EXPECT_FALSE(b.shown("ask"));
        b.press();
        s.click("ask/yesbt");
        EXPECT_EQ(b.quits, before + 1);
        s.click("savebt");
        b.press();
        EXPECT_EQ(b.quits, before + 2) << "saved: nothing to ask";
    }
}

// Closing the window is no back key: whatever panel is open, it quits at once or, with work unsaved, asks.
TEST(editor_close, quits_from_any_panel_asking_only_when_work_is_unsaved) {
    editor_stage s;
    s.cast(3);
    s.start();
    int quits = 0;
    auto close = [&] {
        addp::onclose([&] { ++quits; });
        s.ui.step_frames(1);
    };
    s.click("jobbt");  // the office map open
    close();
    EXPECT_EQ(quits, 1);
    s.type("text3/InputField", "61");
    s.click("bt1");  // the feelings list open over the unsaved form
    close();
    ASSERT_TRUE(s.ui.is_shown(editor_stage::at("ask")));
    EXPECT_EQ(s.text("ask/Text"), addp::af.at("addp_askquit"));
    EXPECT_EQ(quits, 1);
    s.click("ask/yesbt");
    EXPECT_EQ(quits, 2);
}

TEST(editor_save, says_on_screen_that_it_saved_or_why_not) {
    struct row {
        const char* path;
        std::string value;
        std::string said;
    };
    editor_stage s;
    s.cast(1);
    s.start();
    const std::string typed_name = s.text("text1/InputField");
    const row rows[] = {
        {"text1/InputField", "不是姓", addp::af.at("addp_nonamel") + "不是姓"},
        {"text2/InputField", "不是名", addp::af.at("addp_nonamef") + "不是名"},
        {"text3/InputField", "3x", addp::af.at("addp_age") + addp::af.at("addp_badnumber")},
        {"text6/InputField", "高", addp::af.at("addp_pre") + addp::af.at("addp_badnumber")},
        {"text1/InputField", typed_name, addp::af.at("addp_saved")},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.value);
        const std::string files_before = s.file("/fperson.txt");
        const std::string shown = s.text(r.path);
        s.type(r.path, r.value);
        s.click("savebt");
        EXPECT_EQ(s.text("msg"), r.said);
        if (r.said != addp::af.at("addp_saved")) {
            EXPECT_EQ(s.file("/fperson.txt"), files_before);
            s.type(r.path, shown);
        }
    }
}

TEST(editor_save, a_cast_that_cannot_be_read_says_so_at_the_start_and_at_every_save) {
    editor_stage s;
    s.files->write_text("/fperson.txt", "not a cast");
    s.start();
    ASSERT_TRUE(s.ui.is_shown(editor_stage::at("ask")));
    // The notice names what is wrong, so the file can be mended by hand.
    EXPECT_EQ(s.text("ask/Text"), addp::af.at("addp_castunread") + "\n/fpersonf.txt: missing");
    EXPECT_FALSE(s.ui.is_shown(editor_stage::at("ask/nobt")));
    s.click("ask/yesbt");
    EXPECT_FALSE(s.ui.is_shown(editor_stage::at("ask")));
    EXPECT_EQ(s.text("msg"), addp::af.at("addp_notwritable"));
    s.click("addp0");  // a new person, so that Save has a form
    s.type("text1/InputField", s.text("text1/InputField"));
    s.ui.find(editor_stage::at("msg")).set_text("");
    s.click("savebt");
    EXPECT_EQ(s.text("msg"), addp::af.at("addp_notwritable"));
    EXPECT_EQ(s.file("/fperson.txt"), "not a cast");
}

// A folder another running game or editor holds: the editor reads nothing there and every Save says why.
TEST(editor_save, a_folder_in_use_elsewhere_is_said_so_at_the_start_and_at_every_save) {
    const auto folder = std::filesystem::temp_directory_path() / ("vyr-editor-inuse-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const int other = ::open((folder / platform::folder_lock_file).c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        editor_stage s;
        platform::use_data_folder(folder.string());
        ASSERT_EQ(platform::data_folder_state(), platform::folder_state::in_use);
        s.start();
        ASSERT_TRUE(s.ui.is_shown(editor_stage::at("ask")));
        EXPECT_EQ(s.text("ask/Text"), addp::af.at("addp_inuse"));
        s.click("ask/yesbt");
        s.click("addp0");
        s.type("text1/InputField", s.text("text1/InputField"));
        s.click("savebt");
        EXPECT_EQ(s.text("msg"), addp::af.at("addp_inuse"));
    }
    ::close(other);
    platform::release_folder_lock();
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    EXPECT_EQ(names, std::set<std::string>{platform::folder_lock_file});
    std::filesystem::remove_all(folder);
}

// A folder on a read-only medium: every change is refused, the removal of a file that is not there too (the
// medium answers before it looks).
class read_only_medium final : public platform::file_store {
public:
    explicit read_only_medium(platform::file_store& inner) : inner_(inner) {}
    bool exists(const std::string& n) const override { return inner_.exists(n); }
    long long size(const std::string& n) const override { return inner_.size(n); }
    platform::byte_buffer read_limited(const std::string& n, size_t max) const override {
        return inner_.read_limited(n, max);
    }
    void write_bytes(const std::string& n, platform::byte_view, platform::file_access) override { refuse(n); }
    void copy(const std::string&, const std::string& t) override { refuse(t); }
    void remove(const std::string& n) override { refuse(n); }
    void move(const std::string& f, const std::string&) override { refuse(f); }
    bool writable() const override { return false; }

private:
    [[noreturn]] static void refuse(const std::string& n) { throw game_error("cannot change " + n + ": read-only"); }
    platform::file_store& inner_;
};

TEST(editor_save, a_cast_in_a_folder_that_may_not_be_written_opens_and_says_it_cannot_be_saved_there) {
    editor_stage s;
    s.cast(2);
    const std::string persons = s.file("/fperson.txt");
    platform::install_data_files(std::make_shared<read_only_medium>(*s.files));
    s.start();
    EXPECT_TRUE(addp::cast_writable);
    EXPECT_EQ(dns::persons.size(), 2u);
    EXPECT_EQ(addp::infoid, 1);
    EXPECT_FALSE(s.ui.is_shown(editor_stage::at("ask"))) << "the cast was read";
    EXPECT_EQ(s.text("msg"), addp::af.at("addp_readonly"));
    s.type("text3/InputField", "40");
    s.click("savebt");
    EXPECT_EQ(s.text("msg"), addp::af.at("addp_readonly"));
    EXPECT_EQ(s.file("/fperson.txt"), persons);
}

TEST(editor_save, saved_stays_on_the_message_line_only_while_the_work_is_as_saved) {
    editor_stage s;
    s.cast(2);
    s.start();
    const std::string saved = addp::af.at("addp_saved");
    const auto save = [&] {
        s.click("savebt");
        ASSERT_EQ(s.text("msg"), saved);
    };
    save();
    s.click("jobbt");  // looking changes nothing
    s.click("jobmap/backbt");
    EXPECT_EQ(s.text("msg"), saved);

    s.type("text3/InputField", "44");  // a form edit
    EXPECT_EQ(s.text("msg"), "");
    save();
    s.click("bt0");  // a record edit: a new random name
    EXPECT_EQ(s.text("msg"), "");
    save();
    s.type("text3/InputField", "45");
    addp::onbackkey([] {});
    s.ui.step_frames(1);
    ASSERT_TRUE(s.ui.is_shown(editor_stage::at("ask")));
    EXPECT_EQ(s.text("msg"), "") << "not saved under the question that says there is unsaved work";
}

TEST(editor_passes, each_whole_cast_pass_says_what_it_did) {
    editor_stage s;
    s.cast(3);
    s.start();
    // Person 3's parents are younger than it: the consistency pass makes both older.
    dns::person_at(3).fa(2);
    dns::person_at(3).mo(1);
    struct row {
        const char* button;
        const char* said;
        int count;
    };
    const row rows[] = {
        {"lovebt", "addp_lovedone", 2},
        {"setprebt", "addp_setpredone", 3},
        {"setlobt", "addp_setlodone", 1},  // persons 1 and 2 keep theirs
        {"sethisbt", "addp_sethisdone", 3},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.button);
        s.ui.find(editor_stage::at("msg")).set_text("");
        s.click(r.button);
        const std::string said = r.said;
        EXPECT_EQ(s.text("msg"), addp::af.at(said + "0") + std::to_string(r.count) + addp::af.at(said + "1"));
    }
    EXPECT_EQ(dns::person_at(2).age(), 23 + 18);
}

}  // namespace
