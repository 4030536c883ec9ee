/*
 * Reads the parts of a set on worker threads through a window that slides along the list of wanted
 * files. The constructor starts the first reads, and each file taken from the window moves it on.
 * A result, or the failure to read the file, comes out on the caller's thread. The window has no
 * lock, so one thread must make all the calls.
 */
#include "persistence/part_prefetch.h"

#include <algorithm>
#include <thread>

#include "persistence/save_set.h"
#include "world/person_json.h"

namespace save_load {

part_read read_part(const platform::file_store& files, const std::string& name, part_kind kind) {
    part_read read;
    read.text = save_set::read_compressed_text(files, name);
    // An empty dead file holds no one; the living list is never empty (it has its wrapper).
    if (kind == part_kind::text || (kind == part_kind::person_items && read.text.empty())) return read;
    std::vector<std::string> items;
    try {
        items = kind == part_kind::person_items
                    ? save_set::read_string_items(read.text, "zdeadpersons_value", save_set::person_items)
                    : save_set::read_wrapped_strings(read.text, "persons_value", save_set::person_items);
    } catch (...) {
        read.items_failure = std::current_exception();
        read.text = {};
        return read;
    }
    read.text = {};
    // Counted before the records are read: five items with a broken third give items 5, two
    // persons and a record_failure.
    read.items = items.size();
    try {
        read.persons.reserve(items.size());
        for (std::string& item : items) {
            std::unique_ptr<person> record = parse_personjson(item);
            record->load_saved();
            read.persons.push_back(std::move(record));
            item = {};
        }
    } catch (...) {
        read.record_failure = std::current_exception();
    }
    read.text = {};
    return read;
}

part_prefetch::part_prefetch(const platform::file_store& files, std::vector<part_wanted> wanted, size_t ahead)
    : files_(files), wanted_(std::move(wanted)), ahead_(std::max<size_t>(ahead, 1)) {
    start_more();
}

part_prefetch::~part_prefetch() {
    // The tasks read through a pointer to the file store, which must outlive them.
    for (auto& f : in_flight_)
        if (f.valid()) f.wait();
}

void part_prefetch::start_more() {
    while (in_flight_.size() < ahead_ && started_ < wanted_.size()) {
        in_flight_.push_back(std::async(std::launch::async, [files = &files_, part = wanted_[started_]] {
            return read_part(*files, part.name, part.kind);
        }));
        // Counted only once the task is queued, so the window's bounds hold even if no thread
        // could be started.
        ++started_;
    }
}

part_read part_prefetch::take(const std::string& name, part_kind kind) {
    // With 4 started and 3 in flight the window is indexes 1 to 3; a file outside it is read here
    // at once.
    const auto first = wanted_.begin() + static_cast<std::ptrdiff_t>(started_ - in_flight_.size());
    const auto last = wanted_.begin() + static_cast<std::ptrdiff_t>(started_);
    const auto listed = std::find_if(first, last, [&](const part_wanted& w) { return w.name == name; });
    if (listed == last || listed->kind != kind) return read_part(files_, name, kind);
    // Dropping a future of std::async waits for its read to end.
    for (auto passed = listed - first; passed > 0; --passed) in_flight_.pop_front();
    std::future<part_read> next = std::move(in_flight_.front());
    in_flight_.pop_front();
    // Refilled before the wait below, so further files are read meanwhile.
    start_more();
    return next.get();
}

size_t prefetch_threads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may answer 0, which becomes 1; 16 cores give 6.
    return std::clamp<size_t>(cores, 1, 6);
}

}  // namespace save_load
