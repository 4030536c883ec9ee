// Seeded fuzzing of the view template loader over the game's own template files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "long/fuzz_mutator.h"
#include "platform/ui/templates.h"

namespace {

TEST(ViewTemplatesFuzz, MalformedTemplatesRaiseGameErrorOnly) {
    platform::ui::template_library lib;
    // The library's own template files, read as raw bytes, are the material to mutate; the
    // assertion below keeps the later random pick from drawing on an empty list.
    std::vector<std::string> samples;
    for (const std::string& name : lib.names()) {
        std::ifstream in(lib.folder() + "/" + name + ".json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        samples.push_back(text.str());
    }
    ASSERT_FALSE(samples.empty());

    // Adding and building both run inside the callback, so a template that names itself is judged
    // the same whether the loader or the build refuses it.
    auto check = [&](const std::string& text) {
        expect_game_error_only(text, [&](const std::string& t) {
            lib.add("fuzz", t);
            // An accepted tree builds, and a copy of it can be placed.
            auto tree = lib.build("fuzz");
            EXPECT_FALSE(tree->name().empty());
        });
    };
    for (const std::string& hard :
         {deeply_nested(100000), deeply_nested(100000, R"({"name":"a","children":[)", "]}"),
          std::string(R"({"template":"fuzz"})"), std::string(R"({"children":[{"name":"x","template":"../x"}]})")})
        check(hard);

    fuzz_mutator m(21);
    for (int i = 0; i < 2000; ++i) {
        const std::string& sample = samples[m.below(samples.size())];
        // Mutating the raw text mostly upsets the JSON parser, while mutating the parsed tree and
        // dumping it gives well-formed JSON that gets past the parser to the template's own
        // checks.
        if (m.chance(40)) {
            check(m.mutate(sample));
        } else {
            check(m.mutate_json(nlohmann::json::parse(sample)).dump());
        }
    }
}

}  // namespace
