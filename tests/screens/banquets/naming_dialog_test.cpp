// The naming dialog as the player meets it: a default name in the field, typing, the confirm button, and what the
// child's name slots hold afterwards.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "screens/banquets/naming.h"
#include "shell/screen_fixture.h"
#include "world/names.h"

namespace {

class naming_dialog : public main_screen_test {
protected:
    naming_dialog() {
        root::register_call("named", [this](const root::callarg&) { ++answers; });
        dns::namef3 = {"德", "文", "明月"};
        dns::namef4 = {"兰", "芳", "兰", "明月"};
        dns::helps.set("hnamel", "李");
    }
    ~naming_dialog() override { root::unregister_call("named"); }

    // Opens the dialog for c with entry drawn of the list of its sex as the field's default.
    void open(int type, const person& c, int drawn) {
        scripted_random draw({static_cast<double>(drawn)});
        root::showrename(type, 0, c.id(), "named");
    }
    // Types text into the field (unless null: the default stays) and presses the button.
    void confirm(const char* typed) {
        if (typed) s.ui.type_into(s.in_this1(field), typed);
        s.click("rename/Image/bt");
    }
    static constexpr const char* field = "rename/Image/input0/InputField";
    person& king = w.ruler();
    int answers = 0;
};

TEST_F(naming_dialog, OpensWithTheHouseNameAndARandomDefault) {
    person& girl = w.child(king, nullptr, 0, 4);
    open(0, girl, 1);
    ASSERT_TRUE(s.shown("rename"));
    EXPECT_EQ(s.ui.text_of(s.in_this1("rename/Image/Text")),
              dns::af.at("renamet0") + dns::af.at("srela15") + dns::af.at("renamet2"));
    EXPECT_EQ(s.ui.text_of(s.in_this1("rename/Image/input0")), "李");
    EXPECT_EQ(s.ui.text_of(s.in_this1(field)), "芳");
    EXPECT_EQ(s.ui.text_of(s.in_this1("rename/Image/bt/Text")), dns::af.at("enterbt"));
    person& gson = w.add(3, 0);
    open(1, gson, 0);
    EXPECT_EQ(s.ui.text_of(s.in_this1("rename/Image/Text")),
              dns::af.at("renamet0") + dns::af.at("renamet1_0") + dns::af.at("renamet2"));
    EXPECT_EQ(s.ui.text_of(s.in_this1(field)), "德");
}

TEST_F(naming_dialog, StoresAListNameAsItsIndexAndOtherTextInTheNextFreeSlot) {
    for (int n = 0; n < 5; ++n) dns::helps.set("hnamef" + std::to_string(n), "昭");
    struct row {
        int sex, drawn;
        const char* typed;  // null: the default is kept
        bool custom;
        int namef;
        const char* given;
    };
    const row rows[] = {
        {4, 2, nullptr, false, 0, "兰"},    // a repeated name is kept as its first place in the list
        {4, 0, "明月光", false, 3, "明月"},  // cut to two characters, which are a list name
        {3, 0, "明月光", false, 2, "明月"},  // the list of the child's sex
        {3, 0, "德兰芳", true, 5, "德兰"},   // not in the men's list: the slot after 0 to 4
        {4, 0, "𠀀明月", true, 6, "𠀀明"},   // a character outside the basic plane counts as one
    };
    for (const auto& r : rows) {
        person& c = w.child(king, nullptr, 0, r.sex);
        c.namels(false);
        c.oc(false);
        king.oc(false);
        const int before = answers;
        open(0, c, r.drawn);
        confirm(r.typed);
        EXPECT_FALSE(s.shown("rename")) << r.given;
        EXPECT_EQ(answers, before + 1) << r.given;
        EXPECT_TRUE(c.namels()) << r.given;
        EXPECT_EQ(c.namefs(), r.custom) << r.given;
        EXPECT_EQ(c.namef(), r.namef) << r.given;
        EXPECT_EQ(dns::rename(c.id()), std::string("李") + r.given);
        EXPECT_TRUE(c.oc() && king.oc()) << r.given;
    }
    EXPECT_EQ(dns::helps["hnamef5"], "德兰");
    EXPECT_EQ(dns::helps["hnamef6"], "𠀀明");
    EXPECT_FALSE(dns::helps.contains("hnamef7"));
}

TEST_F(naming_dialog, AnEmptyFieldKeepsTheDialogWithATip) {
    person& c = w.child(king, nullptr, 0, 3);
    open(0, c, 1);
    confirm("");
    EXPECT_EQ(tip(), dns::af.at("noentername"));
    EXPECT_TRUE(s.shown("rename"));
    EXPECT_EQ(answers, 0);
    s.click("helps");
    confirm("文");
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(dns::rename(c.id()), "李文");
}

TEST_F(naming_dialog, OnlyTheRulersFirstLivingDaughterIsHonoured) {
    enum class sister { none, living, dead, left };
    struct row {
        const char* what;
        int type, sex;
        sister other;
        bool honoured;
    };
    const row rows[] = {
        {"the first daughter", 0, 4, sister::none, true},
        {"a second daughter", 0, 4, sister::living, false},
        {"a daughter whose sister died", 0, 4, sister::dead, true},
        {"a daughter whose sister left", 0, 4, sister::left, true},
        {"a son", 0, 3, sister::none, false},
        {"a granddaughter", 1, 4, sister::none, false},
    };
    for (const auto& r : rows) {
        std::vector<person*> made;
        if (r.other != sister::none) {
            person& other = w.child(king, nullptr, 6, 4);
            if (r.other == sister::dead) other.live(false);
            if (r.other == sister::left) other.leave(true);
            made.push_back(&other);
        }
        person* c = nullptr;
        if (r.type == 0) {
            c = &w.child(king, nullptr, 0, r.sex);
        } else {
            person& mother = w.child(king, nullptr, 20, 4);
            made.push_back(&mother);
            c = &w.child(mother, nullptr, 0, r.sex);
            c->namels(false);
            c->namel(1);  // the father's family name until now
        }
        made.push_back(c);
        open(r.type, *c, 0);
        confirm(nullptr);
        EXPECT_EQ(has_record(*c, {429, c->id()}), r.honoured) << r.what;
        EXPECT_EQ(c->pre(), r.honoured ? 10.0f : 0.0f) << r.what;
        // The house name, also for a grandchild who carried another.
        EXPECT_EQ(dns::rename(c->id()), "李" + (r.sex == 4 ? dns::namef4 : dns::namef3)[0]) << r.what;
        for (person* p : made) p->live(false);  // out of the next row's way
    }
}

}  // namespace
