/*
 * Checks the people list: showpeople sorts persons into the five vectors of root::peoplelist, and
 * a click on a category's row unfolds its area of cards. Cards are built at the first unfolding,
 * and their faces are entered in root::facecamera2. Later clicks fold and unfold the same cards,
 * and opening one area folds the one open before.
 */
#include "screen_fixture.h"

#include "faces/face_camera.h"
#include "platform/ui/view.h"
#include "shell/people_list.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

class people_list_test : public main_screen_test {
protected:
    // Stars and the list of faces are globals that outlive the test; entries left behind would
    // turn up in the lists the next test compares.
    ~people_list_test() override {
        root::facecamera2.clear();
        dns::onstars.clear();
    }
    std::string row(int i, const std::string& rest) { return "apply/content/bt" + std::to_string(i) + rest; }
    platform::ui::view& area(int i) { return s.ui.find(own("apply/content/bg" + std::to_string(i))); }
    std::vector<std::string> cards(int i) {
        std::vector<std::string> names;
        // A destroyed view stays among its parent's children until the frame ends, so it is
        // skipped to count only live cards.
        for (const auto& c : area(i).children())
            if (!c->destroyed()) names.push_back(c->name());
        return names;
    }
    static std::string card(const person& p) { return "face" + std::to_string(p.id()); }
};

TEST_F(people_list_test, each_category_lists_its_persons_without_the_ruler) {
    person& ruler = w.ruler();
    person& consort = w.spouse(ruler, 2);
    person& heir = w.child(ruler, &consort, 12, 4);
    w.hold_rank(heir, 9);
    // The official with less influence is added first, so the expected order {high, low} cannot
    // come from the order of creation.
    person& low = w.official(40, 5);
    person& high = w.official(12, 2);
    low.eff = 10;
    high.eff = 90;
    person& idle = w.add();
    // Post 199 is what puts this person in the last category; the other test leaves it vacant to
    // get an empty area.
    w.hold_post(idle, 199, 0);
    person& dead = w.add();
    dead.live(false);
    // A dead person stays listed among the starred, while the ruler is left out although starred
    // as well.
    dns::onstars.add(dead.id());
    dns::onstars.add(ruler.id());
    dns::onstars.add(9999);  // no record: dropped from the stars
    dns::cliveperson(false);

    root::showpeople();
    EXPECT_FALSE(dns::onstars.contains(9999));
    EXPECT_EQ(root::peoplelist[0], std::vector<int>{dead.id()});
    EXPECT_EQ(root::peoplelist[1], std::vector<int>{consort.id()});
    EXPECT_EQ(root::peoplelist[2], std::vector<int>{heir.id()});
    EXPECT_EQ(root::peoplelist[3], (std::vector<int>{high.id(), low.id()}));  // most influence first
    EXPECT_EQ(root::peoplelist[4], std::vector<int>{idle.id()});
    EXPECT_FALSE(shown("sysbt"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(text(row(i, "/Text")), dns::af.at("people" + std::to_string(i)));
        EXPECT_FALSE(area(i).active());
    }

    s.ui.click(own(row(3, "")));
    EXPECT_TRUE(area(3).active());
    EXPECT_EQ(cards(3), (std::vector<std::string>{card(high), card(low)}));
    EXPECT_EQ(text("apply/content/bg3/" + card(high) + "/namebt/Text"), dns::rename(high.id()));
    // Only the unfolded category has faces here: showpeople alone draws none for the other four.
    ASSERT_EQ(root::facecamera2.facelist, (std::vector<int>{high.id(), low.id()}));

    s.ui.click(own(row(0, "")));  // unfolding another folds this one
    EXPECT_FALSE(area(3).active());
    platform::ui::view& faded = s.ui.find(own("apply/content/bg0/" + card(dead) + "/Image"));
    // The dead are marked by a faded picture, with an alpha below one half.
    EXPECT_LT(faded.raw_image()->tint.a, 0.5f);

    s.ui.click(own("apply/bts/backbt"));
    EXPECT_FALSE(shown("apply"));
    EXPECT_TRUE(shown("sysbt"));
}

TEST_F(people_list_test, cards_are_built_once_and_show_love_and_loyalty_as_they_may) {
    person& ruler = w.ruler();
    person& consort = w.spouse(ruler, 2);
    person& child = w.child(ruler, &consort, 10, 4);
    dns::onstars.add(consort.id());
    dns::onstars.add(child.id());
    dns::cliveperson(false);
    // Hides the loyalty figures, so the card's lo part must be inactive whatever the child's
    // loyalty is.
    dns::flags.set("rm", true);

    root::showpeople();
    s.ui.click(own(row(0, "")));
    const std::string child_card = "apply/content/bg0/" + card(child);
    EXPECT_FALSE(s.ui.find(own(child_card + "/heart")).active());  // 17 or younger: no love figure
    EXPECT_FALSE(s.ui.find(own(child_card + "/lo")).active());     // loyalty figures hidden
    EXPECT_EQ(root::facecamera2.facelist.size(), 2u);

    s.ui.click(own(row(0, "")));  // fold
    EXPECT_EQ(text(row(0, "/add/addtext")), "+");
    EXPECT_TRUE(s.ui.find(own(row(0, "/add/addtext"))).active());
    s.ui.click(own(row(0, "")));  // unfold again: the same cards, no new drawings
    EXPECT_EQ(cards(0).size(), 2u);
    // Still two faces after folding and unfolding; building the cards again would have made it
    // four.
    EXPECT_EQ(root::facecamera2.facelist.size(), 2u);

    s.ui.click(own(row(4, "")));  // nobody holds post 199: an empty area
    EXPECT_TRUE(area(4).active());
    EXPECT_TRUE(cards(4).empty());
}

}  // namespace
