// The editor's form: showing a person, names, office labels, tags, the button table and Save.
#include <gtest/gtest.h>

#include "editor_stage.h"
#include "platform/log.h"
#include "world/person_json.h"

namespace {

// Children of the list are counted from 0, so child 2 is the third row. The ids in the button
// names are what the later clicks rely on to open a person.
TEST(person_form, shows_person_1_and_lists_everyone_then_opens_a_parent_by_its_button) {
    editor_stage s;
    s.cast(3);
    s.start();
    EXPECT_EQ(addp::infoid, 1);
    EXPECT_EQ(s.text("text0"), addp::af.at("addp_id") + " 1");
    EXPECT_EQ(s.text("text1/InputField"), addp::namel[1]);
    EXPECT_EQ(s.text("text2/InputField"), addp::namef4[1]);
    EXPECT_EQ(s.text("text4/InputField"), "1");
    ASSERT_EQ(s.view("lrect/content").child_count(), 3u);
    EXPECT_EQ(s.view("lrect/content").child(2).name(), "bt3");

    // Person 3 is the child of 1 and 2: the lists and the parent buttons follow.
    person& child = dns::person_at(3);
    child.fa(2);
    child.mo(1);
    dns::person_at(1).cds.add(3);
    // The links above were written straight into the records, so the form has to be shown again
    // before its buttons and lists reflect them.
    addp::showperson(1);
    // A person without a father: the father button changes nothing.
    s.click("text9/Button");
    EXPECT_EQ(addp::infoid, 1);
    s.click("text12/content/bt3");
    EXPECT_EQ(addp::infoid, 3);
    EXPECT_EQ(s.text("text9/Button/Text"), addp::getpersonname(2));
    EXPECT_EQ(s.text("text11/Button/Text"), addp::af.at("addp_none"));
    // The father button opens the record that fa names, person 2, although the child was reached
    // through person 1's list.
    s.click("text9/Button");
    EXPECT_EQ(addp::infoid, 2);
    s.click("lrect/content/bt1");
    EXPECT_EQ(addp::infoid, 1);
}

// The first three values are exact in binary, but 0.05 is not: as a float it is slightly off, and
// the field must still show the short form without stray digits.
TEST(person_form, decimals_show_without_trailing_zeros) {
    editor_stage s;
    s.cast(1);
    s.start();
    person& p = dns::person_at(1);
    const std::pair<float, const char*> cases[] = {{12.0f, "12"}, {12.5f, "12.5"}, {-3.25f, "-3.25"}, {0.05f, "0.05"}};
    for (const auto& [value, shown] : cases) {
        p.pre(value);
        addp::showperson(1);
        EXPECT_EQ(s.text("text6/InputField"), shown);
    }
}

// Codes from 200 and from 2000 carry a region in the hundreds and the base post in the rest: 305
// is province 1 with post 205, and 2103 is army 1 with post 2003. Other posts show their own title
// and their level. A code without an entry, like an id of -1, gives the text for none.
TEST(person_form, office_labels) {
    editor_stage s;
    s.start();
    const auto& af = addp::af;
    EXPECT_EQ(addp::rejob(305), af.at("province1") + af.at("job205"));
    EXPECT_EQ(addp::rejob(2103), af.at("army1") + af.at("job2003"));
    EXPECT_EQ(addp::rejob(200), af.at("province0") + af.at("job200"));
    EXPECT_EQ(addp::rejob(12), af.at("job12") + " " + std::to_string(dns::jobstate.at(12)[0]));
    EXPECT_EQ(addp::rejob(5), af.at("addp_none"));  // no chart entry
    EXPECT_EQ(addp::rename(-1), af.at("addp_none"));
}

TEST(person_form, random_name_changes_the_record_at_once) {
    editor_stage s;
    s.cast(1);
    s.start();
    platform::seed_random(3);
    s.click("bt0");
    const person& p = dns::person_at(1);
    // The record holds positions in the name lists, not the texts, so the fields are compared
    // through the lists.
    EXPECT_EQ(s.text("text1/InputField"), addp::namel.at(static_cast<size_t>(p.namel())));
    EXPECT_EQ(s.text("text2/InputField"), addp::namef4.at(static_cast<size_t>(p.namef())));
    // The cast gives person 1 the entries 1 and 1. One of the two may be drawn again, so the check
    // asks just that they are not both unchanged.
    EXPECT_FALSE(p.namel() == 1 && p.namef() == 1);
}

// Taking tag 13 away gives back 20 in pre, from 10 to 30, the reverse of the 20 that adding it
// costs in the picker test.
TEST(person_form, a_tag_button_removes_its_tag_with_the_tags_effect) {
    editor_stage s;
    s.cast(1);
    s.start();
    person& p = dns::person_at(1);
    p.pre(10.0f);
    p.tags.add(13);
    p.tags.add(2);
    addp::showperson(1);
    EXPECT_EQ(s.text("text15/content/bt13/Text"), addp::af.at("tag13"));
    s.click("text15/content/bt13");
    EXPECT_FALSE(p.tags.contains(13));
    EXPECT_TRUE(p.tags.contains(2));
    EXPECT_FLOAT_EQ(p.pre(), 30.0f);
    EXPECT_EQ(s.ui.try_find(editor_stage::at("text15/content/bt13")), nullptr);
}

// Puts every form field as a good save expects it.
void fill_good_form(editor_stage& s) {
    // Both names must come from the lists, because a save turns the text back into its position,
    // here 5 and 6. A test that wants a bad field overwrites one of these values afterwards.
    s.type("text1/InputField", addp::namel[5]);
    s.type("text2/InputField", addp::namef4[6]);
    s.type("text3/InputField", "33");
    s.type("text4/InputField", "1");
    s.type("text13/InputField", "2");
    s.type("text22/InputField", "40");
    s.type("text6/InputField", "12.5");
    s.type("text16/InputField", "12.34");
    s.type("text17/InputField", "70");
    s.type("text18/InputField", "1.1");
    s.type("text19/InputField", "0.9");
}

TEST(person_form, save_stores_every_field_and_writes_the_cast_including_a_prestige_with_a_fraction) {
    editor_stage s;
    s.cast(1);
    s.start();
    fill_good_form(s);
    platform::log_capture log;
    s.click("savebt");
    EXPECT_TRUE(log.contains("存好了"));
    // After the restart the values have come back through the written file, so the checks cover
    // writing and reading together. The person is looked up after it for the same reason.
    s.restart();
    const person& p = dns::person_at(1);
    EXPECT_EQ(p.namel(), 5);
    EXPECT_EQ(p.namef(), 6);
    EXPECT_EQ(p.age(), 33);
    EXPECT_EQ(p.cha(), 2);
    EXPECT_EQ(p.blacknum(), 40);
    EXPECT_EQ(s.text("text6/InputField"), "12.5");
    EXPECT_EQ(s.text("text16/InputField"), "12.34");
    EXPECT_EQ(s.text("text18/InputField"), "1.1");
    EXPECT_EQ(s.text("text19/InputField"), "0.9");
}

// Each case spoils one field of a form that is otherwise good. Among the values are a number with
// a trailing letter, an empty field, a fraction where a whole number is needed, 1e999, which is
// too large for a float, and a sign without digits.
TEST(person_form, save_refuses_a_bad_field_and_stores_nothing) {
    const std::pair<const char*, const char*> bad[] = {
        {"text1/InputField", "不是姓"}, {"text2/InputField", "不是名"}, {"text3/InputField", "3x"},
        {"text13/InputField", ""},      {"text22/InputField", "1.5"},   {"text6/InputField", "高"},
        {"text16/InputField", "1e999"}, {"text19/InputField", "-"},
    };
    for (const auto& [path, value] : bad) {
        editor_stage s;
        s.cast(1);
        // The file is read before the editor starts, so the comparison at the end also proves that
        // starting leaves it as it was.
        const std::string files_before = s.file("/fperson.txt");
        s.start();
        person& p = dns::person_at(1);
        p.save();
        // The whole record is compared as text, so a save that stored the good fields before
        // reaching the bad one would be noticed. The record's save runs before both texts are
        // made, so that they are comparable.
        const std::string before = write_personjson(p);
        fill_good_form(s);
        s.type(path, value);
        s.click("savebt");
        p.save();
        EXPECT_EQ(write_personjson(p), before) << path;
        EXPECT_EQ(s.file("/fperson.txt"), files_before) << path;
    }
}

}  // namespace
