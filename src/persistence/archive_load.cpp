// The archive loader: an archived reign read from its slot into the world stores, one step a frame, with the
// load canvas's bar. It reads only what the book shows (stores, persons, faces, histories, starred persons) and
// writes nothing; any fault ends it in memoryerr with what was read so far installed.
#include <memory>

#include "online/error_log.h"
#include "persistence/archive.h"
#include "persistence/cipher.h"
#include "persistence/load.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "world/dns.h"
#include "world/person_json.h"
#include "world/world_reset.h"

namespace archive_load {
namespace {

using platform::ui::view;

// Counts the loads begun through load_steps that have not ended; the path in loadgame1 without a
// frame loop leaves it unchanged.
int runs = 0;
// Number of the load last begun, set in the first stage before anything is read, so a load that
// faults later counts too. It is -2 until then, apart from -1, which selects the temp suffix.
int installed = -2;

view* bar_view() { return root::canvas4 ? root::canvas4->find("savebar") : nullptr; }

// A state machine that does one stage for each step() call: stores, dead persons, living persons,
// faces, then histories. Dead persons and histories span numbered files, and a file is read in one
// step and parsed in the next. Histories must come after the persons, because their records are
// attached to persons already installed.
class loader {
public:
    loader(int num, std::string func)
        : num_(num), func_(std::move(func)),
          suffix_(num == -1 ? save_set::temp : save_set::memory_suffix(num)) {}

    // Runs the next step; false once the loader has ended (its func sent, or memoryerr shown).
    bool step() {
        // Any standard exception from a stage ends the load here; for slot 3 the error tag is
        // "memory3_" and the message.
        try {
            return run();
        } catch (const std::exception& e) {
            root::posterr("memory" + std::to_string(num_) + "_" + e.what());
            root::memoryerr();
            return false;
        }
    }

private:
    enum class stage { stores, dead_first, dead_parse, dead_next, living, faces, logs, log_parse, log_next };

    const platform::file_store& files() const { return platform::data_files(); }
    std::string name(const std::string& part) const { return save_set::part_file(part, suffix_); }
    std::string numbered(const std::string& family, int index) const {
        return save_set::numbered_file(family, index, suffix_);
    }

    // The width is a share of the canvas width taken in the first stage: on a canvas 1500 wide,
    // 1/15 gives 100.
    void draw(float fraction) {
        if (view* bar = bar_view()) {
            bar->set_width(w_ * fraction);
            bar->set_height(10.0f);
        }
    }
    // Four stages call this (stores, dead_first, faces, logs), so the fixed steps reach 4/15 and
    // finish() fills the rest.
    void advance() {
        fifteenths_ += 1.0f / 15.0f;
        draw(fifteenths_);
    }

    template <typename Store>
    void refill(Store& store, const std::string& part) {
        const std::string keys = dns::DecryptDES(files().read_text(name(part + "_key")), root::_uuid);
        const std::string values = dns::DecryptDES(files().read_text(name(part + "_value")), root::_uuid);
        // DecryptDES reports failure as an empty text, so a part that deciphers to nothing is
        // refused as well.
        if (keys.empty() || values.empty()) throw game_error(part + ": does not decipher");
        if (!store.setre(keys, values)) throw game_error(part + ": refused");
    }

    static void install_person(const std::string& text) {
        std::unique_ptr<person> record = read_personjson(text);
        record->load();
        record->oc(false);
        // The id is read first because the next call moves the record away, and the order in which
        // arguments are evaluated is not fixed.
        const int id = record->id();
        dns::persons.set(id, std::move(record));
    }

    static void install_face(const std::string& text) {
        // The parse only checks the text; savesetface gets the text itself, not this list.
        myarray<int> face;
        if (!face.fromjson(text) || !face.re) throw game_error("face: not a list of ints");
        if (face.re->size() < 2) throw game_error("face: under two numbers");
        root::savesetface(text);
    }

    // The next dead-person file, or on to the living once the run of files ends.
    bool dead_test() {
        // The first missing number ends the run: with files 0, 1 and 3, file 3 is not read.
        const std::string file = numbered(save_set::dead_family, dead_);
        if (files().exists(file)) {
            text_ = save_set::read_compressed_text(files(), file);
            stage_ = stage::dead_parse;
        } else {
            stage_ = stage::living;
        }
        return true;
    }

    bool log_test() {
        // The same walk as dead_test, but here the end of the run ends the load, and false stops
        // the stepping.
        const std::string file = numbered(save_set::log_family, logs_);
        if (files().exists(file)) {
            text_ = save_set::read_compressed_text(files(), file);
            stage_ = stage::log_parse;
            return true;
        }
        finish();
        return false;
    }

    bool run() {
        switch (stage_) {
        case stage::stores: {
            installed = num_;
            if (root::canvas4) {
                root::canvas4->show();
                if (view* helps = root::canvas4->find("helps")) helps->hide();
            }
            if (view* bar = bar_view()) {
                bar->show();
                w_ = root::canvas4->width();
            }
            draw(0.0f);
            // The stores are refilled before the persons are cleared, so one that does not
            // decipher ends the load with the previous persons still there. The clearing must stay
            // ahead of the stages that install persons.
            refill(dns::ints, "ints");
            refill(dns::floats, "floats");
            refill(dns::helps, "helps");
            refill(dns::flags, "flags");
            advance();
            dns::personsface.clear();
            dns::clear_persons();
            stage_ = stage::dead_first;
            return true;
        }
        case stage::dead_first: advance(); return dead_test();
        case stage::dead_parse:
            for (const auto& item : save_set::read_string_items(text_, "zdeadpersons_value", save_set::person_items)) install_person(item);
            text_ = {};
            stage_ = stage::dead_next;
            return true;
        case stage::dead_next:
            ++dead_;
            // The hundredths are an offset that is not kept in fifteenths_: after three files the
            // bar stands at 2/15 + 0.03, about 0.16.
            draw(fifteenths_ + static_cast<float>(dead_) * 0.01f);
            return dead_test();
        case stage::living: {
            // The compressed file wins when both forms exist.
            const std::string text = files().exists(name("persons_value1"))
                                         ? save_set::read_compressed_text(files(), name("persons_value1"))
                                         : save_set::read_plain_text(files(), name("persons_value"));
            for (const auto& item : save_set::read_wrapped_strings(text, "persons_value", save_set::person_items))
                install_person(item);
            stage_ = stage::faces;
            return true;
        }
        case stage::faces: {
            advance();
            const std::string text = files().exists(name("persons_face1"))
                                         ? save_set::read_compressed_text(files(), name("persons_face1"))
                                         : save_set::read_plain_text(files(), name("persons_face"));
            for (const auto& item : save_set::read_string_items(text, "persons_face", save_set::face_items)) install_face(item);
            stage_ = stage::logs;
            return true;
        }
        case stage::logs:
            advance();
            // From 4/15 on, bar_ carries the progress and gains 0.01 a file.
            bar_ = fifteenths_;
            return log_test();
        case stage::log_parse:
            // Records are appended as they are read, so a history keeps the order of the logs.
            save_set::for_each_history_record(text_, [](std::vector<int>& record) {
                // A record whose owner the archive does not hold is dropped.
                if (person* owner = dns::find_person(record[0])) owner->history.push_back(record);
            });
            text_ = {};
            stage_ = stage::log_next;
            return true;
        case stage::log_next:
            bar_ += 0.01f;
            draw(bar_);
            ++logs_;
            return log_test();
        }
        return false;
    }

    void finish() {
        if (files().exists(name("onstars"))) {
            // The list is parsed in full before the old one is cleared, so a faulty file leaves
            // the starred persons as they were.
            const auto ids = save_set::int_list(platform::parse_json(files().read_text(name("onstars")), "onstars"),
                                                "onstars");
            dns::onstars.clear();
            for (int id : ids) dns::onstars.add(id);
        }
        draw(1.0f);
        if (root::canvas4) root::canvas4->hide();
        // Sent last, with the stores filled and the canvas hidden. An exception that comes out of
        // the call is still caught by step() and ends in memoryerr.
        if (!func_.empty()) root::namedcall(func_);
    }

    int num_;
    std::string func_;
    std::string suffix_;
    stage stage_ = stage::stores;
    std::string text_;
    float w_ = 0.0f;
    float fifteenths_ = 0.0f;
    float bar_ = 0.0f;
    int dead_ = 0;
    int logs_ = 0;
};

// func is taken by value because the routine can outlive the call to loadgame1 that started it.
platform::routine load_steps(int num, std::string func) {
    ++runs;
    // The destructor lowers the count however the routine ends, also when its frame is destroyed
    // midway.
    struct done {
        ~done() { --runs; }
    } guard;
    loader run(num, std::move(func));
    while (run.step()) co_await platform::next_frame();
}

}  // namespace

bool running() { return runs > 0; }
int installed_slot() { return installed; }

}  // namespace archive_load

namespace root {

// With a frame loop this can return before the load is done, and func marks the end; without one
// the whole load runs inside the call.
void loadgame1(int num, const std::string& func) {
    wait_for_save();
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null()) {
        loop->start(archive_load::load_steps(num, func));
        return;
    }
    archive_load::loader run(num, func);
    while (run.step()) {
    }
}

void memoryerr() {
    showtip(dns::af.at("memoryerr"), "");
    if (canvas4) canvas4->hide();
    if (self)
        if (platform::ui::view* list = self->find("memorylist")) list->show();
}

}  // namespace root
