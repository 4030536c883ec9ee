/*
 * Checks how a set of save files is named, parsed, appended to, copied, deleted and committed.
 * Writes go through a transaction that stages them beside the real files and changes the set only
 * on commit, so a test must commit before it reads results back from the store. Item text is a run
 * of comma-terminated JSON values without enclosing brackets, which is why appending can add to
 * the end of a file. Numbered families form a run from 0 up to the first missing number, and
 * several tests place files beyond such a gap to pin down what each operation does with them.
 */
#include "persistence/save_set.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "fixtures/save_world.h"
#include "fixtures/world_builder.h"
#include "platform/compress.h"
#include "platform/compress_append.h"
#include "platform/json.h"
#include "platform/random.h"
#include "world/dns.h"

namespace {

using save_set::numbered_file;

// Names file k of the current set's dead family; dead(1) gives "/zdeadpersons_value1.sa".
std::string dead(int k) { return numbered_file(save_set::dead_family, k, ".sa"); }

// A compressed file of exactly `size` bytes (stored blocks of random bytes), so the size rule can be hit exactly.
platform::byte_buffer compressed_of_size(long long size) {
    // The fixed seed makes the bytes, and so the file, the same on each run.
    platform::seed_random(7);
    long long n = size;
    for (;;) {
        std::string raw(static_cast<size_t>(n), '\0');
        for (auto& c : raw) c = static_cast<char>(platform::rand_range(0, 256));
        // Level 0 stores without shrinking, so the output is the input plus a small framing
        // overhead that hardly varies between nearby lengths.
        platform::byte_buffer out = platform::compress(platform::as_bytes(raw), 0);
        const long long got = static_cast<long long>(out.size());
        if (got == size) return out;
        // Corrects the input length by the miss. If the first try comes out h bytes too long, the
        // next one uses size - h bytes and lands on the target as long as the overhead is still h.
        // Only an exact match ends the loop.
        n += size - got;
    }
}

// The id equals the item's position, so a reader can tell from the first item of a file where its
// chunk began.
std::vector<std::string> texts(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("{\"id\":" + std::to_string(i) + "}");
    return out;
}

// A suffix carries the extension with it, and part_file and numbered_file put the leading slash in
// front. The temporary suffix has no underscore, so it joins straight onto the part name.
TEST(SaveSetNames, PartsFamiliesAndSuffixes) {
    EXPECT_EQ(save_set::part_file("ints_key", save_set::current), "/ints_key.sa");
    EXPECT_EQ(numbered_file(save_set::dead_family, 0, save_set::current), "/zdeadpersons_value0.sa");
    EXPECT_EQ(numbered_file(save_set::log_family, 1, save_set::backup), "/zpersons_log1_backup.sa");
    EXPECT_EQ(numbered_file(save_set::dead_family, 10, save_set::lastgood), "/zdeadpersons_value10_backup1.sa");
    EXPECT_EQ(save_set::memory_suffix(4), "_memory4.sa");
    EXPECT_EQ(save_set::temp, "temp.sa");
}

TEST(SaveSetItems, ItemListsReadBackAndBadTextIsRefused) {
    // The comma and the escaped quote inside the second string must not end it: the text yields
    // two items, a and b,"c. The last item has its own trailing comma too.
    EXPECT_EQ(save_set::read_string_items("\"a\",\"b,\\\"c\",", "t", save_set::person_items), (std::vector<std::string>{"a", "b,\"c"}));
    // The last argument is the fewest ints a record may hold. With 1, both [1,2] and [3] pass;
    // with 2, as in the loop below, [[1],[2,3]] is refused because its first record is too short.
    EXPECT_EQ(save_set::read_int_list(" [[1,2], [3]] ", "t", 1), (std::vector<std::vector<int>>{{1, 2}, {3}}));
    EXPECT_TRUE(save_set::read_int_list("[]", "t", 3).empty());
    for (const char* bad : {"[[1,2]", "[\"a\"]", "[[[1]]]", "[[\"x\"]]", "[[1.5]]", "[[4294967296]]", "[[1]]x", "[[1],[2,3]]"})
        EXPECT_THROW(save_set::read_int_list(bad, "t", 2), game_error) << bad;
    // Here the last argument is the exact number of lists: with 2, one list or three are refused,
    // while an empty list still counts as one.
    EXPECT_EQ(save_set::read_int_lists("[[[1]],[]]", "t", 2).size(), 2u);
    for (const char* bad : {"[[[1]]]", "[[],[],[]]", "[[1],[]]"}) EXPECT_THROW(save_set::read_int_lists(bad, "t", 2), game_error) << bad;
    EXPECT_THROW(save_set::read_string_items("1,", "t", save_set::person_items), game_error);
}

// Records cost their arrays in memory: a part of many tiny records costs more than a small multiple of its text
// and is refused as it is read, while the game's own lists, short or long, pass.
TEST(SaveSetItems, RecordsMayCostOnlyASmallMultipleOfTheirText) {
    // Builds five lists, the number asked for, with 200001 empty records in the first. The shape
    // is therefore valid, and the refusal comes from the cost of records that take about three
    // characters each.
    std::string empties = "[[";
    for (int k = 0; k < 200000; ++k) empties += "[],";
    empties += "[]],[],[],[],[]]";
    EXPECT_THROW(save_set::read_int_lists(empties, "apply", 5), game_error);
    std::string gossips = "[";
    // These records are as numerous as the empty ones, but each has three ints and about twelve
    // characters of text to pay for it, so the list passes.
    for (int k = 0; k < 200000; ++k) gossips += "[6,12," + std::to_string(1000 + k % 500) + "],";
    gossips += "[6,1,2]]";
    EXPECT_EQ(save_set::read_int_list(gossips, "gossips", save_set::gossip_record_ints).size(), 200001u);
    // One empty record is also cheap in text, yet so short a list must pass: the limit may not
    // reject small parts.
    EXPECT_EQ(save_set::read_int_lists("[[[]],[],[],[],[]]", "apply", 5)[0].size(), 1u);
}

// Item strings decode as the JSON reader decodes them, whether in the game's own plain form or with any other
// escape or byte, and what the reader refuses is refused.
TEST(SaveSetItems, StringItemsDecodeAsJson) {
    // The control character case is split into two literals because the c of "control" is a hex
    // digit and would otherwise become part of the \x01 escape.
    const char* tokens[] = {
        R"("plain {\"ni\":[1,-2]}")", R"("back\\slash\\")", R"("a\nb\t\/")", R"("\u00e9\ud83d\ude00")",
        "\"\xe6\xb1\x89\"", R"("")",
        // refused by the reader
        "\"raw\x01" "control\"", R"("bad \x escape")", R"("lone \ud83d surrogate")", "\"\xff\"",
    };
    for (const char* token : tokens) {
        // Stays empty when the JSON parser throws, which marks the token as one that must be
        // refused. The token "" gives a present but empty string, so it still counts as accepted.
        std::optional<std::string> want;
        try {
            want = nlohmann::json::parse(token).get<std::string>();
        } catch (const nlohmann::json::exception&) {
        }
        const std::string list = std::string(token) + ",";
        if (want) {
            const auto got = save_set::read_string_items(list, "t", save_set::person_items);
            ASSERT_EQ(got.size(), 1u) << token;
            EXPECT_EQ(got[0], *want) << token;
        } else {
            EXPECT_THROW(save_set::read_string_items(list, "t", save_set::person_items), game_error) << token;
        }
    }
}

// One starting folder, the number of dead persons to save, and the files expected to receive them.
struct append_case {
    const char* name;
    std::vector<long long> existing;  // sizes of files 0.. (-1: missing)
    int pending;
    std::vector<int> touched;  // files that end up holding the new items, in order
};

class DeadAppend : public ::testing::TestWithParam<append_case> {};

TEST_P(DeadAppend, ChoosesTheFileAndChunks) {
    save_fixture f;
    const append_case& c = GetParam();
    // A size above 1000 is produced exactly, since it tests the size limit. Smaller values such as
    // 10 only mean that a small file exists; its real size is that of one compressed "old" item.
    for (size_t k = 0; k < c.existing.size(); ++k) {
        if (c.existing[k] < 0) continue;
        f.files->write_bytes(dead(static_cast<int>(k)),
                                 c.existing[k] > 1000 ? compressed_of_size(c.existing[k])
                                                      : save_set::compress_text("\"old\","));
    }
    {
        save_set::transaction tx(*f.files);
        root::savedeadperson(tx, texts(c.pending));
        tx.commit();
    }
    // Position of the first item expected in the next touched file; it moves on by one chunk per
    // file.
    int from = 0;
    for (size_t i = 0; i < c.touched.size(); ++i) {
        const int k = c.touched[i];
        const std::string text = save_set::read_compressed_text(*f.files, dead(k));
        const bool fresh = k >= static_cast<int>(c.existing.size()) || c.existing[static_cast<size_t>(k)] < 0;
        // Where the new items start in the decompressed text: 0 in a file that did not exist, 6
        // after the six characters of "old", with its quotes and comma. The large file starts with
        // random bytes that cannot be parsed as items, so npos marks it.
        const size_t first_new = fresh ? 0 : (c.existing[static_cast<size_t>(k)] > 1000 ? std::string::npos : 6);
        if (first_new == std::string::npos) {
            EXPECT_EQ(text.back(), ',');
            continue;  // the big random file: only its tail is ours
        }
        const auto items = save_set::read_string_items(text.substr(first_new), "dead", save_set::person_items);
        // A file takes at most 2000 new items. For 4500 pending, files 2, 3 and 4 get 2000, 2000
        // and 500, starting at ids 0, 2000 and 4000.
        const int want = std::min(2000, c.pending - from);
        ASSERT_EQ(static_cast<int>(items.size()), want) << c.name << " file " << k;
        EXPECT_EQ(items.front(), "{\"id\":" + std::to_string(from) + "}");
        from += want;
    }
    // The append must not open one file too many. The check is skipped when the next number lies
    // within the prepared list, as in the gap case, where the last touched file is 1 and four
    // entries were prepared.
    const int after = c.touched.back() + 1;
    if (after >= static_cast<int>(c.existing.size())) {
        EXPECT_FALSE(f.files->exists(dead(after))) << c.name;
    }
}

// The cases cover both edges of the two rules. 2000 items fit in one file and 2001 spill one item
// into the next; a file of 5000000 bytes is still appended to, while one of 5000001 sends the item
// to a new file.
INSTANTIATE_TEST_SUITE_P(
    Rules, DeadAppend,
    ::testing::Values(append_case{"none yet", {}, 3, {0}},
                      append_case{"exactly one chunk", {10, 10}, 2000, {1}},
                      append_case{"one over a chunk", {10, 10}, 2001, {1, 2}},
                      append_case{"4500 from file 2", {10, 10, 10}, 4500, {2, 3, 4}},
                      append_case{"gap: file 1 is the last of the run", {10, 10, -1, 10}, 1, {1}},
                      append_case{"at the limit", {10, 10, 10, 5000000}, 1, {3}},
                      append_case{"over the limit", {10, 10, 10, 5000001}, 1, {4}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "none yet" becomes
        // "none_yet". The cast matters because isalnum is undefined for negative char values.
        std::string s = info.param.name;
        for (auto& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// File 0 is over the limit, so the item opens file 1 and closes the gap. A file 2 left in place
// would then join the run, and its stale item would be read as part of this save.
TEST(DeadAppendGap, ANewFileDropsTheStrayBeyondTheGap) {
    save_fixture f;
    f.files->write_bytes(dead(2), save_set::compress_text("\"stray\","));
    f.files->write_bytes(dead(0), compressed_of_size(5000001));
    save_set::transaction tx(*f.files);
    root::savedeadperson(tx, texts(1));
    tx.commit();
    EXPECT_EQ(save_set::read_string_items(save_set::read_compressed_text(*f.files, dead(1)), "d", save_set::person_items).size(), 1u);
    EXPECT_FALSE(f.files->exists(dead(2)));
}

TEST(LogAppend, RecordsAreWrittenAsIntArrays) {
    save_fixture f;
    save_set::transaction tx(*f.files);
    root::savelog(tx, {{1, 3, 5, 236, 4}, {2, 3, 5, 431}});
    // An empty batch must add nothing, not even a comma; the exact text compared below would show
    // it.
    root::savelog(tx, {});
    tx.commit();
    const std::string text = save_set::read_compressed_text(*f.files, numbered_file(save_set::log_family, 0, ".sa"));
    EXPECT_EQ(text, "[1,3,5,236,4],[2,3,5,431],");
}

// Records whose text repeats, so an append's items are coded as matches into the old text.
std::string log_text(int a, int b, int n) {
    std::string text;
    // The last number stays a single digit, so with two-digit a and b each record is ten
    // characters long. Swapping 11 and 22 therefore changes the content but not the length.
    for (int i = 0; i < n; ++i) text += "[" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(i % 9) + "],";
    return text;
}

TEST(LogAppend, AFileChangedBehindTheRunIsReadBackNotContinued) {
    save_fixture f;
    const std::string log = numbered_file(save_set::log_family, 0, ".sa");
    // Each call is a transaction of its own and returns the whole text as read from the store, so
    // a wrongly continued stream shows up as wrong records.
    auto append = [&](const std::string& items) {
        save_set::transaction tx(*f.files);
        save_set::append_compressed_items(tx, log, items);
        tx.commit();
        return save_set::read_compressed_text(*f.files, log);
    };
    // An older save's file (one pass at level 9) is read back once; then the run continues its own stream.
    f.files->write_bytes(log, save_set::compress_text(log_text(11, 22, 300)));
    EXPECT_EQ(append(log_text(11, 22, 5)), log_text(11, 22, 300) + log_text(11, 22, 5));
    EXPECT_EQ(append(log_text(11, 22, 50)), log_text(11, 22, 300) + log_text(11, 22, 5) + log_text(11, 22, 50));
    EXPECT_TRUE(platform::appendable(f.files->read_bytes(log)));

    // The set restored from elsewhere: a file made the same way, of the same size, holding other text. Items
    // coded against what the run wrote last would read back as copies of the wrong records.
    const std::string other = log_text(22, 11, 300) + log_text(22, 11, 5);
    // Repeats the steps that led to the run's own file, 305 records and then 50 appended, with the
    // two numbers swapped.
    const auto bytes = platform::append_compressed(platform::compress_appendable(platform::as_bytes(other)),
                                                   platform::as_bytes(other), platform::as_bytes(log_text(22, 11, 50)));
    // Equal sizes are what give this test its point: the size alone cannot reveal that the file
    // was replaced.
    ASSERT_EQ(bytes.size(), f.files->read_bytes(log).size());
    f.files->write_bytes(log, bytes);
    EXPECT_EQ(append(log_text(11, 22, 40)), other + log_text(22, 11, 50) + log_text(11, 22, 40));
}

// Writes two named parts and the listed dead files under one suffix, all holding the same mark, so
// a later read tells which set a file came from.
void fill_set(platform::file_store& files, const std::string& suffix, const std::string& mark,
              std::initializer_list<int> dead_files) {
    files.write_text(save_set::part_file("ints_key", suffix), mark);
    files.write_text(save_set::part_file("events", suffix), mark);
    for (int k : dead_files) files.write_text(numbered_file(save_set::dead_family, k, suffix), mark);
}

TEST(SetCopy, ReplacesTheTargetWholeAndStopsAtAGap) {
    save_fixture f;
    // The source run is 0 and 1, with 3 beyond its gap; the target has 0, 1, 2 and 5. After the
    // copy only 0 and 1 may remain in the target.
    fill_set(*f.files, ".sa", "new", {0, 1, 3});
    fill_set(*f.files, "_backup.sa", "old", {0, 1, 2, 5});
    f.files->write_text(save_set::part_file("pros", "_backup.sa"), "old");
    root::copysavewithname(".sa", "_backup.sa");
    EXPECT_EQ(f.files->read_text("/ints_key_backup.sa"), "new");
    EXPECT_EQ(f.files->read_text("/zdeadpersons_value1_backup.sa"), "new");
    // Parts and numbered files the source lacks do not survive; the source's file past its gap is not copied.
    EXPECT_FALSE(f.files->exists("/pros_backup.sa"));
    EXPECT_FALSE(f.files->exists("/zdeadpersons_value2_backup.sa"));
    EXPECT_FALSE(f.files->exists("/zdeadpersons_value3_backup.sa"));
    EXPECT_FALSE(f.files->exists("/zdeadpersons_value5_backup.sa"));
    EXPECT_FALSE(f.files->exists(save_set::journal));
    const auto before = f.files->names();
    // Copying a set onto itself must not clear the target first, since that would delete the
    // source.
    root::copysavewithname(".sa", ".sa");
    EXPECT_EQ(f.files->names(), before);
}

TEST(SetDelete, WalksPastAGapAndLeavesOtherSets) {
    save_fixture f;
    fill_set(*f.files, ".sa", "x", {0, 1, 3});
    fill_set(*f.files, "_backup.sa", "y", {0});
    root::deletesavewithname(".sa");
    // Looks for names that continue after the extension, such as a staged "/ints_key.sa.new".
    // Names of the backup set contain "_backup.sa" at their end and do not match.
    for (const auto& name : f.files->names()) EXPECT_EQ(name.find(".sa.") == std::string::npos, true) << name;
    EXPECT_FALSE(f.files->exists("/zdeadpersons_value3.sa"));
    EXPECT_FALSE(f.files->exists("/ints_key.sa"));
    EXPECT_TRUE(f.files->exists("/ints_key_backup.sa"));
    EXPECT_TRUE(f.files->exists("/zdeadpersons_value0_backup.sa"));
    root::deletesavewithname(".sa");  // nothing left to delete is no error
}

TEST(SaveCommit, AJournalCutOffIsFinishedAndAStagedSaveWithoutOneIsIgnored) {
    save_fixture f;
    f.files->write_text("/ints_key.sa", "old");
    {
        save_set::transaction tx(*f.files);
        tx.write_text("/ints_key.sa", "new");
        // A transaction reads its own staged write, while the store keeps showing the old content
        // until commit.
        EXPECT_EQ(platform::to_text(tx.read_bytes("/ints_key.sa")), "new");
        EXPECT_EQ(f.files->read_text("/ints_key.sa"), "old");
    }  // not committed: dropped
    EXPECT_EQ(f.files->read_text("/ints_key.sa"), "old");
    EXPECT_FALSE(f.files->exists("/ints_key.sa.new"));
    // A journal whose moves were cut off: the next reader finishes them.
    f.files->write_text("/ints_key.sa.new", "new");
    f.files->write_text("/pros.sa", "x");
    // The journal lists final names; the staged content for a move is found under the same name
    // with ".new" added.
    f.files->write_text(save_set::journal, R"({"move":["/ints_key.sa"],"remove":["/pros.sa"]})");
    save_set::finish_commit(*f.files);
    EXPECT_EQ(f.files->read_text("/ints_key.sa"), "new");
    EXPECT_FALSE(f.files->exists("/pros.sa"));
    EXPECT_FALSE(f.files->exists(save_set::journal));
    // Finishing must be repeatable, because without a journal there is nothing left to move or
    // remove.
    save_set::finish_commit(*f.files);  // again: nothing
    EXPECT_EQ(f.files->read_text("/ints_key.sa"), "new");
}

TEST(SaveCommit, AStagedFileGoneBeforeTheJournalCommitsNothing) {
    save_fixture f;
    f.files->write_text("/ints_key.sa", "old");
    save_set::transaction tx(*f.files);
    tx.write_text("/ints_key.sa", "new");
    tx.write_text("/pros.sa", "new");
    // Takes away the second of two staged files, so a commit that moved files without checking
    // them all first would already have replaced ints_key.
    f.files->remove("/pros.sa.new");
    EXPECT_THROW(tx.commit(), game_error);
    EXPECT_FALSE(tx.committed());
    EXPECT_FALSE(f.files->exists(save_set::journal));
    EXPECT_EQ(f.files->read_text("/ints_key.sa"), "old");
}

TEST(SaveCommit, TheCommitCountStopsAtItsLargestValue) {
    save_fixture f;
    const long long largest = std::numeric_limits<long long>::max();
    // From largest - 1 the count rises to largest, and from largest it stays there. Adding one
    // more would overflow a signed integer, which is undefined.
    for (const long long before : {largest - 1, largest}) {
        f.files->write_text("/manifest.sa", R"({"commit":)" + std::to_string(before) + R"(,"files":{}})");
        save_set::transaction tx(*f.files);
        tx.write_text("/ints_key.sa", "x");
        tx.commit();
        EXPECT_EQ(save_set::commit_number(*f.files, ".sa"), largest) << before;
    }
}

TEST(BoundedInflate, AFileThatWouldInflateBeyondTheBoundIsRefused) {
    const std::string big(1 << 20, 'a');
    const auto packed = platform::compress(platform::as_bytes(big));
    // The bound is inclusive: 1048576 bytes are refused with a limit of 1048575 and accepted with
    // a limit of 1048576.
    EXPECT_THROW(platform::decompress(packed, (1 << 20) - 1), game_error);
    EXPECT_EQ(platform::decompress(packed, 1 << 20).size(), big.size());
}

}  // namespace
