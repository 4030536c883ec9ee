#pragma once
// The compressed parts of a set read, inflated and (for the persons' lists) read into records on worker threads
// ahead of the load's phase that takes them. The files are independent of one another, and doing this one file
// after another was most of a long reign's load.
//
//   part_prefetch ahead(files, {{"/zdeadpersons_value0", part_kind::person_items}, ...}, 4);
//   part_read dead = ahead.take("/zdeadpersons_value0", part_kind::person_items);
#include <cstddef>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "world/person.h"

namespace save_load {

enum class part_kind {
    text,                  // the inflated text only
    person_items,          // an itemlist of person records (the dead)
    wrapped_person_items,  // a {"re":[...]} list of person records (the living)
};

struct part_read {
    std::string text;  // kind text: the file's text
    // The persons' kinds: the records in the file's order, loaded (person::load_saved); empty when the file's
    // text is. A list whose items cannot be read holds none (items_failure); a record that cannot be read ends
    // the records before it (record_failure), as taking them in one by one would have.
    std::vector<std::unique_ptr<person>> persons;
    size_t items = 0;  // in the list, read or not
    std::exception_ptr items_failure;
    std::exception_ptr record_failure;
};

// A file read as its kind asks, on the calling thread: failures to read or inflate it are thrown, failures of
// its items and records kept. Records are held to the most persons a set holds; the caller checks
// what is left of that.
part_read read_part(const platform::file_store& files, const std::string& name, part_kind kind);

struct part_wanted {
    std::string name;
    part_kind kind;
};

class part_prefetch {
public:
    // wanted: the files in the order they will be asked for; at most `ahead` of them read at once.
    part_prefetch(const platform::file_store& files, std::vector<part_wanted> wanted, size_t ahead);
    part_prefetch(const part_prefetch&) = delete;
    part_prefetch& operator=(const part_prefetch&) = delete;
    ~part_prefetch();  // waits for what is in flight

    // What read_part answers. A file not listed, or listed as another kind, is read at once on the caller's
    // thread; listed files before it (the load took another form of their part) are dropped.
    part_read take(const std::string& name, part_kind kind);

    const platform::file_store& files() const { return files_; }

private:
    void start_more();

    const platform::file_store& files_;
    std::vector<part_wanted> wanted_;
    size_t ahead_;
    size_t started_ = 0;                            // wanted_[0, started_) started (or taken)
    std::deque<std::future<part_read>> in_flight_;  // wanted_[started_ - in_flight_.size(), started_)
};

// Threads a load reads with: the cores there are, at most 6 (each holds a whole part's text and records).
size_t prefetch_threads();

}  // namespace save_load
