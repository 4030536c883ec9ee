#include "online/pills.h"

#include <map>
#include <memory>
#include <optional>

#include "online/error_log.h"
#include "online/replies.h"
#include "online/request_table.h"
#include "online/requests.h"
#include "persistence/save.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/random.h"
#include "rules/world/faces.h"
#include "rules/world/persons.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace online {
namespace {

std::uint64_t tickets = 0;

// The reply handler of one use is a name of its own, forgotten once its request has ended (answered or failed):
// each reply finds its own use, and a request that never answers leaves nothing behind for the next.
platform::routine forget_when_done(platform::frame_loop& loop, platform::frame_loop::task_id request,
                                   std::string handler) {
    while (loop.is_pending(request)) co_await platform::next_frame();
    root::unregister_call(handler);
}

}  // namespace

void use_pill(pill_use use) {
    platform::frame_loop* loop = platform::frame_loop::current_or_null();
    if (!loop) return;
    platform::log("usedan0", std::to_string(use.id) + "_" + std::to_string(use.type) + "_" + use.then);
    const request_row& row = request_of("usedan0");
    const std::string handler = std::string(row.handler) + "_" + std::to_string(++tickets);
    const std::string data = std::to_string(use.type);
    root::register_call(handler, [use = std::move(use)](const root::callarg& a) {
        root::usedan1(use, root::reply_text(a));
    });
    const auto request = loop->start(post(std::string(row.endpoint), handler, std::string(row.sender),
                                          std::string(row.offline), data, false, std::nullopt));
    loop->start(forget_when_done(*loop, request, handler));
}

}  // namespace online

namespace root {
namespace {

int required(const std::map<std::string, int>& reply, const char* key) {
    const auto it = reply.find(key);
    if (it == reply.end()) throw game_error(std::string("useitemv: no \"") + key + "\"");
    return it->second;
}

// Pill 0: the four defects go; the ruler is only recorded, anyone else thanks the ruler with loyalty.
void cure(int id) {
    person* p = dns::find_person(id);
    if (!p) throw game_error("usedan: no person " + std::to_string(id));
    const int ruler = dns::kingid();
    if (id != ruler && !dns::find_person(ruler)) throw game_error("usedan: no ruler to thank");
    // Everything checked: from here the cure applies whole.
    for (int tag : {13, 14, 15, 16}) p->removetag(tag);
    if (id == ruler) {
        p->addhistory({133, ruler});
        return;
    }
    const auto record = [&] { return std::vector<int>{99, p->rejobint(false), id, ruler}; };
    p->addhistory(record());
    dns::person_at(ruler).addhistory(record());
    p->addlo(ruler, 100, false, true);
}

// The first living person in the ninth or tenth month, or -1.
int mother_near_term() {
    for (int m : dns::liveperson) {
        const person* q = dns::find_person(m);
        if (q && q->checklive() && (q->flags.contains(mark::pregnancy_month10) || q->flags.contains(mark::pregnancy_month9))) return m;
    }
    return -1;
}

// Pill 1: a newborn who is the person's next life, with the person's face, sex, tags 1-12, growth and character.
void next_life(int id) {
    const person* past = dns::find_person(id);
    if (!past) throw game_error("usedan: no person " + std::to_string(id));
    const facerecord* own = dns::personsface.find(id);
    if (!own || own->empty()) throw game_error("usedan: no face of " + std::to_string(id));
    // Copied now: a birth or a new person may move the records.
    facerecord face = *own;
    const int sex = past->sex();

    int n = -1;
    if (const int mother = mother_near_term(); mother != -1) {
        if (person* ruler = dns::find_person(dns::kingid())) ruler->oc(true);
        n = dns::person_at(mother).birth(false, sex);
    }
    if (n == -1) {
        n = dns::creatperson(sex, 0, 0);
        const int place = platform::rand_range(0, 10);
        person& child = dns::person_at(n);
        child.pos(place);
        child.addhistory({236, place});
    }
    person& child = dns::person_at(n);
    person& p = dns::person_at(id);
    child.birthm(dns::ints["month"]);
    face[0] = n;
    dns::personsface.set(n, face);
    dns::savenewface(face);
    child.pastlife(id);
    p.nextlife(n);
    for (int tag = 1; tag <= 12; ++tag) {
        if (p.tags.contains(tag))
            child.addtag(tag);
        else
            child.removetag(tag);
    }
    child.skills0(p.skills0());
    child.skills1(p.skills1());
    child.cha(p.cha());
    child.addhistory({431});
}

}  // namespace

void usedan1(const online::pill_use& use, const std::string& text) {
    bool applied = false;
    try {
        const std::map<std::string, int> reply = online::read_balance_reply(text);
        // The server's count holds whatever else the reply says or lacks.
        const int left = required(reply, "c1");
        if (use.type == 0 || use.type == 1) drugs[static_cast<std::size_t>(use.type)] = left;
        if (required(reply, "c0") != 1) {
            showtip(dns::af.at("helpuseitemverror"), "");
        } else {
            if (use.type == 0) cure(use.id);
            if (use.type == 1) next_life(use.id);
            applied = true;
        }
    } catch (const std::exception& e) {
        posterr("usedan_" + text + "_" + e.what());
    }
    savegame("", "");
    if (applied && !use.then.empty()) namedcall(use.then);
}

}  // namespace root
