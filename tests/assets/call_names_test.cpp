// The called-name check: every literal name the code hands to the name dispatch (root::namedcall, a dialog's
// answer, a wait's follow-up, a server reply's handler) is bound by the start-up's registrations, or is listed in
// tests/assets/unbuilt_calls.txt with the label of the issue that builds it. A misspelt name fails here instead
// of logging "no method named" in a game. Views carry no names: their clicks are bound by code (the view loader
// refuses unknown keys).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "call_name_scan.h"
#include "game/dev_harness.h"
#include "game/startup.h"
#include "shell/namedcall.h"

namespace {

namespace fs = std::filesystem;

// name -> label of the issue that builds it.
std::map<std::string, std::string> unbuilt_names() {
    std::ifstream in(fs::path(VYR_SOURCE_DIR) / "tests/assets/unbuilt_calls.txt");
    EXPECT_TRUE(in) << "tests/assets/unbuilt_calls.txt is missing";
    std::map<std::string, std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string name, label;
        row >> name >> label;
        EXPECT_FALSE(label.empty()) << "unbuilt_calls.txt: \"" << name << "\" names no issue";
        EXPECT_TRUE(names.emplace(name, label).second) << "unbuilt_calls.txt lists \"" << name << "\" twice";
    }
    return names;
}

TEST(CallNames, EveryCalledNameIsBoundOrWaitsForItsIssue) {
    root::register_startup_calls();
    root::register_dev_harness_calls();
    const auto unbuilt = unbuilt_names();
    const auto uses = scan_call_names_in(fs::path(VYR_SOURCE_DIR) / "src");
    ASSERT_GT(uses.size(), 50u) << "the scanner lost the calls";
    std::set<std::string> called;
    for (const auto& use : uses) {
        called.insert(use.name);
        EXPECT_TRUE(root::has_call(use.name) || unbuilt.count(use.name))
            << use.where << ": \"" << use.name << "\" is bound by no register_*_calls and not in unbuilt_calls.txt";
    }
    for (const auto& [name, label] : unbuilt) {
        EXPECT_FALSE(root::has_call(name)) << "\"" << name << "\" is bound now: strike it from unbuilt_calls.txt";
        EXPECT_TRUE(called.count(name)) << "\"" << name << "\" is called nowhere: strike it from unbuilt_calls.txt";
    }
}

// The scanner on the forms of call_name_scan.h.
TEST(CallNameScan, FindsNamesWhereverAFuncParameterTakesThem) {
    const std::string source = R"src(
        void showask(const std::string& text, const std::string& yesfunc, const callarg& yeselm,
                     const std::string& nofunc, const callarg& noelm, int kind = 0);
        event_page question(form f, textsegments text, std::string yesfunc, std::string nofunc);
        void later(int when, const std::string& func);
        void relay(const std::string& func) { keep(std::move(func)); }  // a plain argument teaches nothing
        void if_bound(const std::string& name, int arg) { if (has_call(name)) namedcall(name, arg); }
        void f() {
            showask(af.at("q"), "yes1", {}, "", {});
            showask(af.at("q"), cond ? "yes2" : "yes3", {}, "no1", {}, 1);
            question(f, {t("x"), name(c)}, "yes4", "no2");
            question(f, "not4");  // another function of that name: not a taker there
            later(1, "later1");
            later("not1");
            move("not2");
            namedcall("direct");
            namedcall("pre" + std::to_string(n));  // built at run time: not checked
            // showask(t, "commented", {}, "", {});
            log("showask(t, \"quoted\", {}, \"\", {})");
            p.namedcall("member");
            if_bound("wrapped", 1);
        }
    )src";
    std::vector<std::string> names;
    for (const auto& use : scan_call_names(source, "x.cpp")) names.push_back(use.name);
    EXPECT_EQ(names, (std::vector<std::string>{"yes1", "yes2", "yes3", "no1", "yes4", "no2", "later1", "direct", "wrapped"}));
    EXPECT_EQ(scan_call_names(source, "x.cpp").front().where, "x.cpp:9");
}

}  // namespace
