// The texts a long game saves stay the same from one build to the next: a 120-month autoplay's save set, every
// part's text (compressed parts inflated, so a new compressor or writer that keeps the texts passes) digested at
// the end of every month, against a committed list. A line names a part whose text changed that month: its
// month, name, text length and MD5. A change of the game that is meant rewrites the list (VYR_UPDATE_GOLDEN=1)
// in a commit of its own that says why.
#include <gtest/gtest.h>

#include <map>

#include "fixtures/autoplay.h"
#include "fixtures/golden.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/crypto.h"
#include "platform/error.h"
#include "platform/files.h"

namespace {

const char* const reference_file = "tests/long/save_texts_120.txt";

// A part of the running set: ".sa" names that are neither the backups, the spare copy, the commit journal nor
// the manifest (it describes the files' bytes, which a new compressor may change, not the game's texts).
bool part_of_current_set(const std::string& name) {
    if (!name.ends_with(save_set::current) || name.starts_with("manifest")) return false;
    for (const std::string& other : {save_set::backup, save_set::lastgood, save_set::temp})
        if (name.ends_with(other)) return false;
    return "/" + name != save_set::journal;
}

// The text of a part: inflated when it is a compressed one, else the bytes as written.
std::string part_text(const platform::memory_file_store& files, const std::string& name) {
    try {
        return save_set::read_compressed_text(files, "/" + name);
    } catch (const game_error&) {
        return platform::to_text(files.read_bytes(name));
    }
}

TEST(SaveTexts, TenYearsOfMonthlySavesKeepEveryPartsTextTheSame) {
    autoplay game(20240611);
    game.new_game();
    const auto& files = dynamic_cast<const platform::memory_file_store&>(platform::data_files());
    std::map<std::string, std::string> last;  // part -> its line's digest as of the previous month
    std::string lines;
    for (int m = 1; m <= 120; ++m) {
        if (game.reign_over()) game.next_reign();
        game.run_month();
        root::wait_for_save();  // the month's save may still be written on the worker
        std::map<std::string, std::string> now;
        for (const std::string& name : files.names()) {
            if (!part_of_current_set(name)) continue;
            const std::string text = part_text(files, name);
            now[name] = std::to_string(text.size()) + " " +
                        platform::md5_hex(platform::byte_view(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                              text.size()));
        }
        for (const auto& [name, digest] : now)
            if (last[name] != digest) lines += std::to_string(m) + " " + name + " " + digest + "\n";
        for (const auto& [name, digest] : last)
            if (!digest.empty() && !now.count(name)) lines += std::to_string(m) + " " + name + " gone\n";
        last = std::move(now);
    }
    const golden g = compare_golden(reference_file, lines);
    if (g.written) GTEST_SKIP() << "reference written: " << reference_file;
    EXPECT_EQ(g.difference, "") << "a saved text changed (month, part, length, digest); if that is meant, rewrite "
                                << reference_file << " with VYR_UPDATE_GOLDEN=1 in a commit that says why";
}

}  // namespace
