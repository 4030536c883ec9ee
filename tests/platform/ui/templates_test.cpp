/*
 * Loads view templates from JSON, either added as strings or found in a folder, and checks the
 * views built from them and the messages for bad data. A library keeps one prototype for each
 * name, and instantiate puts a fresh copy under a parent. Templates may include others by name, so
 * an included one has to be known to the library too. Errors arrive as game_error with the entry
 * and the path inside it, while check_all collects them in a list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/error.h"
#include "platform/ui/headless.h"
#include "platform/ui/layout.h"

namespace {

using namespace platform::ui;

// Returns the error text of a failed add, or an empty string when the entry was accepted, so
// comparing with "" checks for success. Exceptions of other types pass through and fail the test.
std::string message_of(template_library& lib, const char* name, const char* json) {
    try {
        lib.add(name, json);
    } catch (const game_error& e) {
        return e.what();
    }
    return "";
}

TEST(Templates, InstancesAreFreshCopiesAtScaleOneAndTheGivenPosition) {
    headless_ui ui;
    ui.templates.add("namebt0", R"({
        "anchor": "top_left", "size": [120, 36], "scale": 2, "button": {},
        "children": [ { "name": "Text", "anchor": "stretch", "text": { "size": 24 } } ] })");
    view& container = ui.canvas().add_child("container");
    // The free function is given no library and still finds the template added to ui.templates. It
    // also sets the position, which the member call below leaves at zero. The scale of 2 in the
    // data reaches neither copy.
    view& a = instantiate("namebt0", container, {10, -36});
    view& b = ui.templates.instantiate("namebt0", container);
    EXPECT_EQ(a.name(), "namebt0");
    EXPECT_EQ(a.rect.scale, (vec2{1, 1}));
    EXPECT_EQ(a.position(), (vec2{10, -36}));
    EXPECT_EQ(b.position(), (vec2{0, 0}));
    a.at("Text").set_text("甲");
    EXPECT_EQ(b.at("Text").text_value(), "");  // copies share nothing
    EXPECT_EQ(ui.templates.prototype("namebt0").at("Text").text_value(), "");
    // The stretched label takes its width from the 120 of the view around it.
    EXPECT_FLOAT_EQ(a.at("Text").width(), 120.0f);
    EXPECT_EQ(container.child_count(), 2u);

    // Destroyed during a frame, an instance is gone when the frame ends.
    view_ref gone = a.ref();
    // The view is destroyed from inside the frame, and the plain reference a must not be used
    // after the step. The view_ref can still be asked, and it then tests false.
    ui.loop.after_frames(1, [&] { a.destroy(); });
    ui.step_frames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(container.child_count(), 1u);
    // The remaining children close up, so b moves from index 1 to 0.
    EXPECT_EQ(&container.child(0), &b);
}

TEST(Templates, NestedTemplatesTakeOverridesAndAddChildren) {
    // The folder does not exist, which is no error here: the library then knows just what is added
    // to it.
    template_library lib("/nonexistent");
    lib.add("bt", R"({ "size": [100, 40], "button": { "interactable": true },
                       "children": [ { "name": "Text", "text": { "text": "ok" } } ] })");
    // Keys next to "template" override the included view, here its position and interactable. Its
    // own children are kept, and the listed ones go after them, so Text stays at index 0 and Image
    // comes at index 1.
    lib.add("ask", R"({ "anchor": "stretch", "children": [
        { "name": "yesbt", "template": "bt", "pos": [-60, 0], "button": { "interactable": false },
          "children": [ { "name": "Image" } ] } ] })");
    const view& ask = lib.prototype("ask");
    const view& yes = ask.at("yesbt");
    EXPECT_EQ(yes.position(), (vec2{-60, 0}));
    EXPECT_EQ(yes.size(), (vec2{100, 40}));  // kept from the nested template
    EXPECT_FALSE(yes.button()->interactable());
    EXPECT_EQ(yes.at("Text").text_value(), "ok");
    EXPECT_EQ(yes.child(1).name(), "Image");
    EXPECT_FLOAT_EQ(ask.width(), canvas_width);  // stretched with no size fills the parent
    // The answer holds the paths that were not found, so the two that exist are left out.
    EXPECT_EQ(lib.missing_paths("ask", {"yesbt/Text", "yesbt/Image", "nobt/Text"}),
              (std::vector<std::string>{"nobt/Text"}));
}

TEST(Templates, AMalformedEntryIsReportedWithItsFileAndPath) {
    template_library lib("/nonexistent");
    lib.add("ok", R"({ "name": "ok" })");
    struct row {
        const char* json;
        const char* expected;
    };
    // Each row pairs an entry with a piece of the message it must cause; numbers in a path are
    // indexes into a list. 4294967308 is 2^32 + 12 and would turn into a plausible 12 if it were
    // cut to 32 bits before the range check. 1e300 and -1e39 are valid doubles beyond the float
    // range of about 3.4e38.
    const row rows[] = {
        {R"({ "children": [ {} ] })", "/children/0: missing \"name\""},
        {R"({ "children": [ { "name": "a", "text": { "size": "big" } } ] })", "/children/0/text/size: expected a whole number"},
        {R"({ "colour": "#fff" })", "/colour: unknown key"},
        {R"({ "image": { "color": "#12" } })", "/image/color: expected a colour"},
        {R"({ "anchor": "middle" })", "/anchor: expected one of"},
        {R"({ "pos": [1] })", "/pos: expected [x, y]"},
        {R"({ "scroll": { "content": "rect/content" } })", "/scroll/content: no view \"rect/content\""},
        {R"({ "layout": { "spacing": 3 } })", "/layout: missing \"kind\""},
        {R"({ "animation": { "default": "Normal", "states": {} } })", "/animation/default: no state \"Normal\""},
        {R"({ "animation": { "states": { "fade": { "tracks": [ { "path": "x", "property": "alpha", "keys": [[0, 1]] } ] } } } })",
         "/animation/states/fade/tracks/0/path: no view \"x\""},
        {R"({ "children": [ { "name": "a", "template": "missing" } ] })", "/children/0/template: template \"missing\" fails"},
        {R"({ "children": [ { "name": "a/b" } ] })", "/children/0/name: a name is not empty"},
        {R"({ "slider": { "min": 5, "max": 1 } })", "/slider: min is above max"},
        {R"([1, 2])", ": /: expected an object"},
        {R"({ "name": )", "not valid JSON"},
        {R"({ "text": { "size": 4294967308 } })", "/text/size: expected a whole number in the int range"},
        {R"({ "pos": [1e300, 0] })", "/pos/0: expected a number in the float range"},
        {R"({ "scale": -1e39 })", "/scale: expected a number in the float range"},
    };
    for (const auto& r : rows) {
        const std::string m = message_of(lib, "bad", r.json);
        // "(added)" stands where an entry loaded from disk has its file. The same name is used for
        // every row, so a refused entry must not block the next add.
        EXPECT_NE(m.find("bad (added): "), std::string::npos) << m;
        EXPECT_NE(m.find(r.expected), std::string::npos) << "expected \"" << r.expected << "\" in: " << m;
    }
    // A correct entry still loads after all the refused ones. It needs "ok" from the start of the
    // test.
    EXPECT_EQ(message_of(lib, "fine", R"({ "template": "ok", "children": [ { "name": "x" } ] })"), "");
    // A name that climbs out of the folder fails with the same exception type as an unknown one.
    EXPECT_THROW(lib.prototype("../../etc/passwd"), game_error);
    EXPECT_THROW(lib.prototype("nothing"), game_error);
}

TEST(Templates, ViewsNestedBeyondAnyPanelAreRefusedNotRecursedInto) {
    template_library lib("/nonexistent");
    // Wraps a leaf in the given number of views, so nested(64) puts the leaf 64 levels below the
    // outermost view, the deepest that is accepted.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += R"({"name":"a","children":[)";
        s += "{\"name\":\"leaf\"}";
        for (int i = 0; i < depth; ++i) s += "]}";
        return s;
    };
    EXPECT_EQ(message_of(lib, "deep", nested(64).c_str()), "");
    // With 100000 levels the depth has to be checked on the way down, as plain recursion could run
    // out of stack before any message is made.
    EXPECT_NE(message_of(lib, "deeper", nested(100000).c_str()).find("views nested deeper than 64"), std::string::npos);
}

TEST(Templates, TheFolderScanFindsSubfoldersAndRefusesCycles) {
    const auto dir = std::filesystem::temp_directory_path() / "vyr_views_cycle";
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the library reads them.
    std::ofstream(dir / "loop_a.json") << R"({ "children": [ { "name": "b", "template": "loop_b" } ] })";
    std::ofstream(dir / "loop_b.json") << R"({ "children": [ { "name": "a", "template": "loop_a" } ] })";
    std::ofstream(dir / "good.json") << R"({ "children": [ { "name": "x" } ] })";
    std::filesystem::create_directories(dir / "personedit");
    std::ofstream(dir / "personedit" / "feelbt.json") << R"({ "children": [ { "name": "InputField", "input": {} } ] })";
    template_library lib(dir.string());
    // Names are sorted and have no extension, and a subfolder becomes part of the name. The cycle
    // does not disturb the listing.
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"good", "loop_a", "loop_b", "personedit/feelbt"}));
    view top("top");
    view& row = lib.instantiate("personedit/feelbt", top);
    // The instance is named after the last part only, so its path under top is "feelbt".
    EXPECT_EQ(row.name(), "feelbt");
    row.at("InputField").set_text("-12");
    EXPECT_EQ(top.at("feelbt/InputField").text_value(), "-12");
    const auto faults = lib.check_all();
    // Both files of the cycle are reported, one fault each, and the two good ones are not. The
    // test stops here on another count, since faults[0] is read below.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("loop_a.json"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("includes itself"), std::string::npos) << faults[0];
    std::filesystem::remove_all(dir);
}

// The check that keeps assets/views loadable: every file parses, and the samples have the paths tests rely on.
TEST(ViewFiles, EveryFileInTheViewsFolderParses) {
    template_library lib;
    const auto names = lib.names();
    // Without this stop an empty or wrong folder would give no faults and the check would prove
    // nothing.
    ASSERT_FALSE(names.empty()) << "no view files in " << lib.folder();
    const auto faults = lib.check_all();
    // Reports every broken file in one run instead of stopping at the first.
    for (const auto& f : faults) ADD_FAILURE() << f;
    EXPECT_EQ(lib.missing_paths("sample_dialog", {"Image/Text", "Image/yesbt/Text", "Image/nobt", "fade"}),
              std::vector<std::string>{});
    EXPECT_EQ(lib.missing_paths("sample_form", {"input0/InputField", "Slider/Fill", "Slider/Handle"}),
              std::vector<std::string>{});
}

}  // namespace
