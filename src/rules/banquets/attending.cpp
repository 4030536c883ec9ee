/*
 * Runs the attended banquet step by step and closes it. step_attended draws the cards, lets the
 * pending incident or a step event happen, and hands what was told to seat, which rearranges the
 * cards and assigns special lines. The steps share the banquet state in dns and root, above all
 * the step counter and the current incident. leave_attended runs the outcome while that state
 * still stands, clears it, and only then carries out the queued deaths.
 */
#include "rules/banquets/attending.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/log.h"
#include "rules/banquets/banquets.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace banquet {
namespace {

int by_character(const person& p, int c0, int c1, int c2, int other) {
    switch (p.cha()) {
        case 0: return c0;
        case 1: return c1;
        case 2: return c2;
        default: return other;
    }
}

const person& of(int id) { return dns::person_at(id); }
bool mute(int id) { return of(id).tags.contains(16); }

// Where what was told puts its persons on the cards, and the lines they say there.
void seat(const step_told& told, std::vector<int>& cards, step_talk& talk) {
    // at throws when fewer persons were told than an event needs, so optional persons are guarded
    // by a size check before they are read.
    auto id = [&told](std::size_t i) { return told.persons.at(i).id; };
    const bool second = told.persons.size() > 1;
    switch (told.event) {
        case 3:
            // The witness alone.
            if (told.persons.size() > 2) {
                cards = {id(2)};
                talk.set(id(2), mute(id(2)) ? 454 : 2434);
            }
            return;
        case 4:
            cards = {id(0)};
            talk.set(id(0), by_character(of(id(0)), 2435, 2436, 2437, 2438));
            if (second) cards.push_back(id(1));
            return;
        case 5:
            place_first(cards, id(0));
            talk.set(id(0), mute(id(0)) ? 454 : by_character(of(id(0)), 2439, 2440, 2441, 2442));
            if (second) {
                // The rival on the second card.
                std::erase(cards, id(1));
                if (cards.size() > 1)
                    cards[1] = id(1);
                else
                    cards.push_back(id(1));
                talk.set(id(1), by_character(of(id(1)), 2443, 2444, 2445, 2446));
            }
            return;
        case 6:
            // Both are removed before being placed, which avoids duplicates. If persons 4 and 9
            // were told, cards 4, 8, 9, 5 shrink to 8, 5 and become 4, 9; a lone card 7 stays and
            // gives 7, 4, 9.
            std::erase(cards, id(0));
            std::erase(cards, id(1));
            if (cards.size() > 1) {
                cards[0] = id(0);
                cards[1] = id(1);
            } else {
                cards.push_back(id(0));
                cards.push_back(id(1));
            }
            talk.set(id(0), 2435);
            return;
        case 10:
            // Someone already on a card keeps that place, so no other guest is displaced.
            if (std::find(cards.begin(), cards.end(), id(0)) == cards.end()) place_first(cards, id(0));
            return;
        case 7: {
            const person& x = of(id(0));
            place_first(cards, id(0));
            // Tag 16 is tested before tag 13, so a person with both says 446.
            talk.set(id(0), x.tags.contains(16)   ? 446
                            : x.tags.contains(13) ? 447
                                                  : by_character(x, 392, 393, 394, 395));
            return;
        }
        case 11:
            place_first(cards, id(0));
            talk.set(id(0), mute(id(0)) ? 446 : by_character(of(id(0)), 448, 449, 450, 451));
            return;
        case 8:
        case 9:
        case 12:
        case 13: place_first(cards, id(0)); return;
        case 14:
        case 15:
        case 16:
        case 17:
            cards = {id(0)};
            talk.set(id(0), told.event == 14 ? 3 : 2447);
            return;
        default: return;  // incidents 0, 1 and 2 leave the cards as they are
    }
}

// Leaves partycontent as it is; cparty replaces it when the next banquet is held.
void clear_state() {
    dns::partyp.clear();
    dns::partype.clear();
    root::onparty = false;
    root::inpartytime = 0;
    dns::partywiner = -1;
    dns::partyevent = -1;
}

}  // namespace

// Keeps ids and talks the same length with one entry per person, so a second line for the same id
// replaces the first.
void step_talk::set(int id, int talk) {
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) {
            talks[i] = talk;
            return;
        }
    ids.push_back(id);
    talks.push_back(talk);
}

int step_talk::of(int id) const {
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) return talks[i];
    return -1;
}

// Removing id first keeps it from appearing twice: with cards 4, 8, 9, placing 9 leaves 4, 8 and
// then gives 9, 8, so 4 drops out.
void place_first(std::vector<int>& cards, int id) {
    std::erase(cards, id);
    if (cards.empty())
        cards.push_back(id);
    else
        cards[0] = id;
}

attended_step step_attended(int ruler, int action_points) {
    attended_step step{step_cards(dns::partyp), {}, {}};
    // Counted before the checks below, so the first step is number 1 for them.
    ++root::inpartytime;
    platform::log("refreshpartyface", "incident " + std::to_string(dns::partyevent));
    if (incident_due(dns::partyevent, root::inpartytime)) step.told = tell_incident(ruler);
    // A step tells at most one thing: a step event is tried only when the incident told nothing.
    if (step.told.event == -1 && root::inpartytime >= 5) {
        platform::log("refreshpartyface", std::string("look1") + (dns::partyeventh ? "True" : "False"));
        step.told = step_event(ruler, action_points);
    }
    if (step.told.event != -1) seat(step.told, step.cards, step.talk);
    return step;
}

void leave_attended() {
    // Keeps the first error as text so that the clearing and the deaths still run; it is reported
    // at the very end.
    std::string failed;
    try {
        const int kind = hosting_now().kind;
        for (int id : dns::liveperson)
            if (person* p = dns::find_person(id)) p->sp(0);
        meet_guests_on_leaving(kind);
        dns::cpartyresult();
    } catch (const std::exception& e) {
        failed = e.what();
    }
    // Must come before the deaths: while onparty is set, a death is only marked and queued again.
    clear_state();
    // Each death on its own: one that fails must not leave the others half done.
    const std::vector<int> dying = std::move(root::waitfordead);
    root::waitfordead.clear();
    for (int id : dying) {
        try {
            dns::person_at(id).dead(99, true);
        } catch (const std::exception& e) {
            root::posterr("leaveparty_" + std::to_string(id) + "_" + e.what());
        }
    }
    if (!failed.empty()) root::posterr("leaveparty_" + failed);
}

}  // namespace banquet
