/*
 * Checks how texts with person links are laid out as labels and buttons, along with log entries,
 * speech bubbles, the background and helpers that finish some frames after they start. Each test
 * gets a fresh stage with a box 390 wide: named creates persons with a known name, showtextwithbt
 * fills the box, and laid_out turns its children into plain records to compare. Views destroyed by
 * a new layout can still be among the box's children until a frame is stepped, so laid_out skips
 * them.
 */
#include <gtest/gtest.h>

#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "platform/ui/stage.h"
#include "shell/fitters.h"
#include "shell/scene.h"
#include "shell/screen_calls.h"
#include "shell/text_buttons.h"
#include "world/dns.h"

namespace {
using platform::ui::view;

// Text pieces and names at 28 units a character (the templates' font on the fixed metrics), in a container 390 wide:
// 12 characters leave 54 units, 13 leave 26, less than the 32 that close a line.
class TextWithButtons : public ::testing::Test {
protected:
    world_builder w;
    scene_stage s;
    // Must stay declared after s: its initialiser uses the stage, and members are built in order
    // of declaration.
    view& box = s.ui.canvas().add_child("box");

    void SetUp() override {
        box.anchor_top_left();
        // The height of 10 is only a start value: each layout must overwrite it, down to 0 when
        // nothing is shown.
        box.set_size(390, 10);
    }
    // A person whose whole name is given.
    int named(const std::string& name) {
        // The given name is stored under a key ending in the person's id, so several named persons
        // in one test keep their own names. The key for the family part is shared by all of them.
        person& p = w.add();
        p.namels(true);
        p.namefs(true);
        p.namef(p.id());
        dns::helps.set("hnamel", "");
        dns::helps.set("hnamef" + std::to_string(p.id()), name);
        return p.id();
    }
    struct placed {
        std::string kind;  // "text0" or "namebt0"
        float x, y, w, h;
        std::string text;
    };
    std::vector<placed> laid_out() {
        std::vector<placed> out;
        for (auto& c : box.children()) {
            if (c->destroyed()) continue;
            // A view with a button counts as a name, and its words sit in a child called Text; a
            // plain piece holds its words itself.
            const bool name = c->button() != nullptr;
            // Views below the top edge have a negative y, so the sign is turned to let the
            // expected rows read 0, 36, 72 downwards.
            out.push_back({name ? "namebt0" : "text0", c->position().x, -c->position().y, c->width(), c->height(),
                           name ? c->at("Text").text_value() : c->text_value()});
        }
        return out;
    }
};

// Counts characters, not bytes: in UTF-8 the default one takes three bytes, so chars(13) is 39
// bytes long but 13 characters wide.
std::string chars(int n, const char* c = "文") {
    std::string out;
    for (int i = 0; i < n; ++i) out += c;
    return out;
}

TEST_F(TextWithButtons, LayoutCases) {
    const int name6 = named("上官婉儿之女");  // 6 characters, 168 units
    const int tagged = named("<b>李</b>");
    struct layout_case {
        const char* what;
        textsegments text;
        float height;
        std::vector<placed> expect;  // w of a label is its rectangle; of a button the text's width + 6
    };
    // Lines are 36 high, and a label reaches from its start to the right edge: after 2 characters
    // (56 units) the next is 390 - 56 = 334 wide. In the long name's case 9 characters take 252
    // and leave 138, so 4 more fit (4 * 28 + 6 = 118) while a fifth would need 140 for its text
    // alone; the other two make a button of 2 * 28 + 6 = 62 on the next line. Tags add no width,
    // so 30 coloured characters split 13, 13 and 4.
    const std::vector<layout_case> cases{
        {"empty", {}, 0, {}},
        {"one short piece stays inside its line",
         {"你好", "世界"},
         36,
         {{"text0", 0, 0, 390, 36, "你好"}, {"text0", 56, 0, 334, 36, "世界"}}},
        {"a piece that fills its line sends the next to the next line",
         {chars(13), "又"},
         72,
         {{"text0", 0, 0, 390, 36, chars(13)}, {"text0", 0, 36, 390, 36, "又"}}},
        {"a name longer than the rest of the line goes on in a second button",
         {chars(9), link_piece(name6)},
         72,
         {{"text0", 0, 0, 390, 36, chars(9)},
          {"namebt0", 252, 0, 118, 36, "上官婉儿"},
          {"namebt0", 0, 36, 62, 36, "之女"}}},
        {"a colour run over three lines is closed and reopened on each",
         {"<color=#c03020>" + chars(30) + "</color>"},
         108,
         {{"text0", 0, 0, 390, 36, "<color=#c03020>" + chars(13) + "</color>"},
          {"text0", 0, 36, 390, 36, "<color=#c03020>" + chars(13) + "</color>"},
          {"text0", 0, 72, 390, 36, "<color=#c03020>" + chars(4) + "</color>"}}},
        {"a colour run that ends where its line does takes its closer along",
         {"<color=#c03020>" + chars(13) + "</color>又"},
         72,
         {{"text0", 0, 0, 390, 36, "<color=#c03020>" + chars(13) + "</color>"}, {"text0", 0, 36, 390, 36, "又"}}},
        {"a piece holding a line break goes on after its widest line",
         {"文\n文文", "世"},
         36,
         {{"text0", 0, 0, 390, 36, "文\n文文"}, {"text0", 56, 0, 334, 36, "世"}}},
        {"a name holding a tag is as wide as its shown characters",
         {link_piece(tagged)},
         36,
         {{"namebt0", 0, 0, 34, 36, "<b>李</b>"}}},
        {"a link to no person shows nothing", {"name999"}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one box, so each call must also clear away the layout before it.
        root::showtextwithbt(box, c.text);
        EXPECT_EQ(box.height(), c.height);
        EXPECT_EQ(box.width(), 390);
        const auto got = laid_out();
        // Stops the test here on a mismatch, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(got.size(), c.expect.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].kind, c.expect[i].kind);
            EXPECT_EQ(got[i].x, c.expect[i].x);
            EXPECT_EQ(got[i].y, c.expect[i].y);
            EXPECT_EQ(got[i].w, c.expect[i].w);
            EXPECT_EQ(got[i].h, c.expect[i].h);
            EXPECT_EQ(got[i].text, c.expect[i].text);
        }
        s.ui.step_frames(1);  // the last layout's views leave
    }
}

TEST_F(TextWithButtons, BothHalvesOfANameOpenThePersonAndAStarIsShown) {
    const int id = named("上官婉儿之女");
    // The star follows the whole name, so it is expected on the last button only and not where the
    // line cuts the name.
    dns::onstars.add(id);
    root::showtextwithbt(box, {chars(10), link_piece(id)});  // 110 units left: three characters fit
    const auto got = laid_out();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].text, "上官婉");
    EXPECT_EQ(got.back().text, "儿之女★");
    screen_calls::clear();
    // Child 0 is the plain text; 1 and 2 are the two halves of the name, and each must open the
    // same person.
    for (size_t i = 1; i < 3; ++i) box.child(i).button()->click();
    ASSERT_EQ(screen_calls::count("showinfo"), 2);
    EXPECT_EQ(screen_calls::last("showinfo")->ints, std::vector<int>{id});
    EXPECT_EQ(s.audio.plays("se1"), 2);
}

TEST_F(TextWithButtons, PathologicalInputStopsAtTheCaps) {
    // This would fill 120 lines of 13 characters; the layout stops at 100 views, which gives 100 *
    // 36 = 3600.
    root::showtextwithbt(box, {chars(13 * 120)});
    EXPECT_EQ(laid_out().size(), 100u);
    EXPECT_EQ(box.height(), 3600);
    s.ui.step_frames(1);

    box.set_width(20);  // no character fits: every button drops its whole label
    root::showtextwithbt(box, {link_piece(named("长"))});
    EXPECT_EQ(laid_out().size(), 100u);
}

TEST_F(TextWithButtons, LogEntriesTakeTheirTextsHeight) {
    // The entry comes back without a parent, so the caller has to place it. The second argument
    // picks the name's prefix: 0 gives infoevent, 1 gives mevent.
    auto plain = root::gethistoty0(chars(120), 0);
    EXPECT_EQ(plain->name(), "infoevent0");
    EXPECT_EQ(plain->parent(), nullptr);
    EXPECT_EQ(plain->height(), plain->at("text1").text()->preferred_height());
    EXPECT_GT(plain->height(), 36);
    EXPECT_EQ(root::gethistoty0("一", 1)->name(), "mevent0");

    auto composed = root::gethistoty1({chars(60)}, 1);
    EXPECT_EQ(composed->name(), "mevent1");
    EXPECT_GT(composed->child_count(), 1u);
    // A composed entry has no single text to measure; its height is 36 for each child, one child
    // to a line here.
    EXPECT_EQ(composed->height(), 36.0f * composed->child_count());
}

TEST_F(TextWithButtons, SpeechBubblesFitOneLineOrWrapAt395) {
    view& bubble = s.ui.canvas().add_child("bubble");
    view& text = bubble.add_child("Text");
    text.stretch_to_parent();
    // Leaves 22 units of the bubble's height outside the text, the same 22 added to the preferred
    // height below.
    text.rect.size_delta = {-40, -22};
    text.add_text().set_font_size(24);
    root::showtalk(chars(12), bubble);
    // Up to 12 characters the bubble fits its line: 12 * 24 + 55 = 343 wide. With 13 the same sum
    // gives 367, still under 395, yet the bubble already takes the fixed width, so the switch does
    // not wait for 395 to be reached.
    EXPECT_EQ(bubble.size(), (platform::ui::vec2{12 * 24 + 55, 50}));
    root::showtalk(chars(13), bubble);
    EXPECT_EQ(bubble.width(), 395);
    EXPECT_EQ(bubble.height(), text.text()->preferred_height() + 22);
    root::showtalk(chars(40), bubble);
    EXPECT_GT(bubble.height(), 60);
}

TEST_F(TextWithButtons, TheBackgroundAndTheAssetsRelease) {
    root::changebg(3);
    EXPECT_EQ(root::selfview("bgimage").image()->sprite.resource, "bg/bg3");
    // The release comes on the second frame after the call, so the count must still be 0 after the
    // first.
    root::cleargc();
    s.ui.step_frames(1);
    EXPECT_EQ(s.app.asset_releases, 0);
    s.ui.step_frames(1);
    EXPECT_EQ(s.app.asset_releases, 1);
}

TEST_F(TextWithButtons, OneFrameLateFixes) {
    // setnp: the list is at its top a frame later.
    view& list = s.ui.canvas().add_child("list");
    list.set_size(300, 200);
    list.add_scroll_view();
    view& content = list.add_child("content");
    content.anchor_top_left();
    content.set_size(300, 900);
    // Position 0 is the bottom and 1 the top. Starting at the bottom makes the later jump visible,
    // and 900 units of content in a list of 200 leave room to scroll.
    list.scroll_view()->set_vertical_position(0.0f);
    s.ui.loop.start(root::setnp(list));
    EXPECT_EQ(list.scroll_view()->vertical_position(), 0.0f);
    s.ui.step_frames(1);
    EXPECT_FLOAT_EQ(list.scroll_view()->vertical_position(), 1.0f);

    // seton: the fitter may ask again a frame later.
    auto& fitter = content.add_component<resizec2>();
    s.ui.step_frames(1);
    s.ui.loop.start(root::seton(fitter));
    EXPECT_FALSE(fitter.onset);
    s.ui.step_frames(1);
    EXPECT_TRUE(fitter.onset);

    // flashheight: one ancestor a frame, and the spare view comes home.
    view& spare = root::selfview("space0");
    view& deep = content.add_child("a").add_child("b");
    s.ui.loop.start(root::flashheight(deep));
    s.ui.step_frames(1);
    EXPECT_TRUE(root::onflashheight);
    EXPECT_EQ(spare.parent(), &deep);
    s.ui.step_frames(1);
    EXPECT_EQ(spare.parent(), deep.parent());
    // Ten frames are more than the remaining ancestors need; the exact number is not checked.
    s.ui.step_frames(10);
    EXPECT_FALSE(root::onflashheight);
    EXPECT_EQ(spare.parent(), root::self);
}

}  // namespace
