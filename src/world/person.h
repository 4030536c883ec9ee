#pragma once
// One person of the world: the ruler, officials, consorts, relatives, servants, foreigners, alive or dead, and the
// hidden snapshots of the identity rules. Every record is owned by `dns::persons` and reached by id.
//
// How to read this header:
// - Properties: the getter is `x()`, the setter `x(v)`. Names of the form `setx` are rules (setma, setmaster,
//   setlove, ...), never plain property setters.
// - The record itself comes first (slots, marks, history, save form). After it, one section per rule file that
//   extends the class: add your member declarations in your own file's section and nowhere else, so merges stay
//   clean. Code that needs the world holder lives in .cpp files; this header never includes dns.h.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/history_log.h"
#include "world/ordered.h"
#include "world/presence.h"
#include "world/records.h"

// The marks of a record: an ordered set that also keeps whether mark 73 (gone from court) is among them, so
// the presence test the month asks of every feeling entry reads the record, not the set.
class mark_set : public ordered_set<int> {
public:
    mark_set() = default;
    mark_set(const mark_set&) = default;
    mark_set(mark_set&&) = default;
    mark_set(ordered_set<int> marks) : ordered_set<int>(std::move(marks)), gone_(contains(gone_mark)) {}
    // Assigning marks may turn a registered record present or absent; the presence table cannot tell whose.
    mark_set& operator=(const mark_set& o) {
        ordered_set<int>::operator=(o);
        gone(o.gone_);
        return *this;
    }
    mark_set& operator=(mark_set&& o) noexcept {
        ordered_set<int>::operator=(std::move(o));
        gone(o.gone_);
        return *this;
    }
    mark_set& operator=(ordered_set<int> marks) {
        ordered_set<int>::operator=(std::move(marks));
        gone(contains(gone_mark));
        return *this;
    }
    bool add(int mark) {
        if (mark == gone_mark) gone(true);
        return ordered_set<int>::add(mark);
    }
    bool erase(int mark) {
        if (mark == gone_mark) gone(false);
        return ordered_set<int>::erase(mark);
    }
    void clear() {
        ordered_set<int>::clear();
        gone(false);
    }
    bool gone() const { return gone_; }

private:
    static constexpr int gone_mark = 73;
    void gone(bool v) {
        if (v != gone_) dns::presence_changed();
        gone_ = v;
    }
    bool gone_ = false;
};

class person {
public:
    // Index of each int slot of `ni`; the saved form writes them in this order.
    struct slot {
        enum : int {
            toid, namel, namef, id, age, birthm, birthd, sex, skill0, skill1,
            skills0, skills1, prov, pos, pleadid, master, jobl, job, pjob, bl,
            pre, cha, illtimer, fa, mo, ma, fa0, mo0, par, waitm,
            par0, pfami, deadyear, blacknum, pastlife, nextlife, oid, nid, dparn, rfa,
            isgen, mourning, fr0, fr1, lookinto, fakeid, fakeid1, fakeid2, ben, lostmemoryid,
            marryyear, lpos,
            count
        };
    };
    // Index of each bool slot of `nb`; slot 5 has no property but is kept and saved.
    struct bslot {
        enum : int { oc, namels, namefs, live, leave, reserved, count };
    };

    person();

    // ---- the record (world/person.cpp) ----

    // Int slots; may be longer than slot::count after loading a longer saved record (the extra slots are kept).
    std::vector<int> ni;
    // Bool slots; may likewise be longer than bslot::count.
    std::vector<bool> nb;
    // Persons this person saved or spared, in the order added.
    std::vector<int> didsave;
    // Lasting traits and states.
    ordered_set<int> tags;
    // This person's history records in the order written (dns::allhistory and dns::saveinfohistory hold copies).
    history_log history;
    // Event and state marks.
    mark_set flags;
    ordered_set<int> cds;       // legal children
    ordered_set<int> cds0;      // biological children
    ordered_set<int> apps;      // pupils: persons whose mentor `ma` is this person
    ordered_set<int> employee;  // persons whose `master` is this person
    ordered_map<int, int> love;       // own love toward an id, 0 to 100
    ordered_map<int, int> relove;     // mirror: relove[x] is x's love toward this person
    ordered_map<int, int> loyalty;    // own stored loyalty toward an id
    ordered_map<int, int> reloyalty;  // mirror: reloyalty[x] is x's loyalty toward this person
    ordered_set<int> didwife;         // former partners and former betrothed

    // Influence and over-mighty mark: caches recomputed by the influence rules, not saved.
    int eff = 0;
    bool isbahu = false;

    // Purges the record when the whole registry is replaced; a purged record is never used again.
    void dperson();

    // Plain int slot properties.
    int namel() const { return ni[slot::namel]; }
    void namel(int v) { ni[slot::namel] = v; }
    int namef() const { return ni[slot::namef]; }
    void namef(int v) { ni[slot::namef] = v; }
    int id() const { return ni[slot::id]; }
    void id(int v) { ni[slot::id] = v; }
    int birthm() const { return ni[slot::birthm]; }
    void birthm(int v) { ni[slot::birthm] = v; }
    int birthd() const { return ni[slot::birthd]; }
    void birthd(int v) { ni[slot::birthd] = v; }
    int sex() const { return ni[slot::sex]; }
    void sex(int v) { ni[slot::sex] = v; }
    int prov() const { return ni[slot::prov]; }
    void prov(int v) { ni[slot::prov] = v; }
    int pos() const { return ni[slot::pos]; }
    void pos(int v) { ni[slot::pos] = v; }
    int pleadid() const { return ni[slot::pleadid]; }
    void pleadid(int v) { ni[slot::pleadid] = v; }
    int master() const { return ni[slot::master]; }
    void master(int v) { ni[slot::master] = v; }
    int cha() const { return ni[slot::cha]; }
    void cha(int v) { ni[slot::cha] = v; }
    int illtimer() const { return ni[slot::illtimer]; }
    void illtimer(int v) { ni[slot::illtimer] = v; }
    int fa() const { return ni[slot::fa]; }
    void fa(int v) { ni[slot::fa] = v; }
    int mo() const { return ni[slot::mo]; }
    void mo(int v) { ni[slot::mo] = v; }
    int ma() const { return ni[slot::ma]; }
    void ma(int v) { ni[slot::ma] = v; }
    int fa0() const { return ni[slot::fa0]; }
    void fa0(int v) { ni[slot::fa0] = v; }
    int mo0() const { return ni[slot::mo0]; }
    void mo0(int v) { ni[slot::mo0] = v; }
    int par() const { return ni[slot::par]; }
    void par(int v) { ni[slot::par] = v; }
    int waitm() const { return ni[slot::waitm]; }
    void waitm(int v) { ni[slot::waitm] = v; }
    // Names no partner and waits for no wedding any more.
    void unlink_partner() {
        par(-1);
        waitm(0);
    }
    int par0() const { return ni[slot::par0]; }
    void par0(int v) { ni[slot::par0] = v; }
    int pfami() const { return ni[slot::pfami]; }
    void pfami(int v) { ni[slot::pfami] = v; }
    int deadyear() const { return ni[slot::deadyear]; }
    void deadyear(int v) { ni[slot::deadyear] = v; }
    int blacknum() const { return ni[slot::blacknum]; }
    void blacknum(int v) { ni[slot::blacknum] = v; }
    int dparn() const { return ni[slot::dparn]; }
    void dparn(int v) { ni[slot::dparn] = v; }
    int rfa() const { return ni[slot::rfa]; }
    void rfa(int v) { ni[slot::rfa] = v; }
    int isgen() const { return ni[slot::isgen]; }
    void isgen(int v) { ni[slot::isgen] = v; }
    int mourning() const { return ni[slot::mourning]; }
    void mourning(int v) { ni[slot::mourning] = v; }
    int fr0() const { return ni[slot::fr0]; }
    void fr0(int v) { ni[slot::fr0] = v; }
    int fr1() const { return ni[slot::fr1]; }
    void fr1(int v) { ni[slot::fr1] = v; }
    int lookinto() const { return ni[slot::lookinto]; }
    void lookinto(int v) { ni[slot::lookinto] = v; }
    int fakeid() const { return ni[slot::fakeid]; }
    void fakeid(int v) { ni[slot::fakeid] = v; }
    int fakeid1() const { return ni[slot::fakeid1]; }
    void fakeid1(int v) { ni[slot::fakeid1] = v; }
    int fakeid2() const { return ni[slot::fakeid2]; }
    void fakeid2(int v) { ni[slot::fakeid2] = v; }
    int ben() const { return ni[slot::ben]; }
    void ben(int v) { ni[slot::ben] = v; }
    int lostmemoryid() const { return ni[slot::lostmemoryid]; }
    void lostmemoryid(int v) { ni[slot::lostmemoryid] = v; }
    int marryyear() const { return ni[slot::marryyear]; }
    void marryyear(int v) { ni[slot::marryyear] = v; }
    int lpos() const { return ni[slot::lpos]; }
    void lpos(int v) { ni[slot::lpos] = v; }

    // Int slots whose setters mark the record changed (`oc`) or have further steps.
    int toid() const { return ni[slot::toid]; }
    void toid(int v) { mark_slot(slot::toid, v); }
    int pastlife() const { return ni[slot::pastlife]; }
    void pastlife(int v) { mark_slot(slot::pastlife, v); }
    int oid() const { return ni[slot::oid]; }
    void oid(int v) { mark_slot(slot::oid, v); }
    int nid() const { return ni[slot::nid]; }
    void nid(int v) { mark_slot(slot::nid, v); }
    int nextlife() const { return ni[slot::nextlife]; }
    void nextlife(int v);  // logs the change, then marks
    int age() const { return ni[slot::age]; }
    void age(int v);  // the ruler's age refreshes the top bar
    // Office, rank and palace rank: the setters, with their side effects, are the office rules' (offices.cpp).
    int jobl() const { return ni[slot::jobl]; }
    int job() const { return ni[slot::job]; }
    int pjob() const { return ni[slot::pjob]; }

    // Float slots stored as value x 100, truncated toward zero in single precision.
    float skill0() const { return from_x100(slot::skill0); }
    void skill0(float v) { ni[slot::skill0] = capped_skill(v); }
    float skill1() const { return from_x100(slot::skill1); }
    void skill1(float v) { ni[slot::skill1] = capped_skill(v); }
    float skills0() const { return from_x100(slot::skills0); }
    void skills0(float v) { ni[slot::skills0] = to_x100(v); }
    float skills1() const { return from_x100(slot::skills1); }
    void skills1(float v) { ni[slot::skills1] = to_x100(v); }
    float bl() const { return from_x100(slot::bl); }
    void bl(float v) { ni[slot::bl] = to_x100(v); }
    float pre() const { return from_x100(slot::pre); }
    void pre(float v) { ni[slot::pre] = to_x100(v < -100.0f ? -100.0f : (v > 100.0f ? 100.0f : v)); }

    // Bool slots.
    bool oc() const { return nb[bslot::oc]; }
    void oc(bool v) { nb[bslot::oc] = v; }
    bool namels() const { return nb[bslot::namels]; }
    void namels(bool v) { nb[bslot::namels] = v; }
    bool namefs() const { return nb[bslot::namefs]; }
    void namefs(bool v) { nb[bslot::namefs] = v; }
    bool live() const { return nb[bslot::live]; }
    void live(bool v) {
        nb[bslot::live] = v;
        nb[bslot::oc] = true;
        dns::presence_of(*this);
    }
    bool leave() const { return nb[bslot::leave]; }
    void leave(bool v);  // a child of the ruler's leaving is queued as an event

    // Properties without a slot (not saved).
    bool onstar() const;  // starred by the player; the ruler never is
    void onstar(bool v);  // at most 100 starred; the ruler is left alone
    int sexnum() const { return _sexnum; }
    void sexnum(int v) { _sexnum = v; }
    int sp() const { return _sp; }
    void sp(int v) { _sp = v; }
    int tempjob() const { return _tempjob; }
    void tempjob(int v) { _tempjob = v; }
    int temployalty() const { return _temployalty; }
    void temployalty(int v) { _temployalty = v; }
    int tempen() const { return _tempen; }
    void tempen(int v) { _tempen = v; }

    // ---- marks and history (world/person_marks.cpp) ----

    void addflag(int n);
    void removeflag(int n);
    void addtag(int n);
    void removetag(int n);
    // Writes one entry of this record's feelings on another's behalf (the mirror of their love or loyalty, or a
    // record handing its own over), marking the record changed when the value moves: a dead record is saved only
    // when marked, and would otherwise load without it.
    void setfeeling(ordered_map<int, int>& map, int key, int value);
    // Adds a child to the legal or biological child set, marking the record changed (see setfeeling).
    void addchild(ordered_set<int>& children, int child);
    // Appends [id, year, month, list...] to this person's history, dns::allhistory and dns::saveinfohistory.
    void addhistory(const std::vector<int>& list);
    // The same record on this person and on other (a deed of the two together).
    void addhistory_with(person& other, const std::vector<int>& list);
    // A betrothal broken off: the record on both, and neither names the other any more.
    void break_off_with(person& other, const std::vector<int>& record);

    // ---- saved form (world/person_save.cpp) ----

    // The sets, maps and didsave flattened for the saved text; absent except between save and load.
    std::optional<std::vector<int>> _f, _t, _l1k, _l1v, _l2k, _l2v, _r1k, _r1v, _r2k, _r2v, _w, _s, c0, c1, c2, c3;

    // Fills the save arrays from the containers.
    void save();
    // Drops the save arrays once the record's text is written: kept in every record they doubled its memory.
    void drop_save_arrays();
    // Completes short slot arrays, rebuilds the containers from the save arrays and clears them; bad arrays throw.
    void load();
    // load without telling the world of the record, so a loader may run it on a worker thread: whoever takes the
    // record in then calls dns::presence_of for it.
    void load_saved();
    // Whether the saved history records of this person are attached to it at load (computed once per object).
    bool canlog();
    // 1 loggable, 2 not.
    int canlog1() const;

    // ---- titles (rules/world/title_codes.cpp) ----

    // The titlecode of this person's standing: office, else palace rank, else ladder rank, else a title borrowed
    // from the partner, a parent or a child. With ontemp a tentative office (tempjob) stands for the office.
    int rejobint(bool ontemp) const;
    // That titlecode as words (dns::rejobints).
    std::string rejobints(bool ontemp) const;
    // The ladder rank as words: "jobg" + jobl on the second ladder (isgen 1), else "jobb" + jobl.
    std::string rejoblints() const;
    // The kinship line of the information panel, with its own order of preference.
    std::string refjobs() const;

    // ---- predicates (world/predicates.cpp) ----

    // Alive, not departed and not gone from court (flag 73): what dns::checklive asks of a record, read off the
    // record the caller already holds.
    bool checklive() const { return live() && !leave() && !flags.gone(); }
    // Group of posts or ranks.
    bool isforiwithjob() const;      // a rank of one of the two foreign courts
    // Belongs to a foreign court; some ranks not while married to the ruler nor, with withpos, at the capital.
    bool isfori(bool withpos) const;
    bool isrebel() const;            // a rebel rank
    bool isjian() const;             // a servant post of a master (6, 7, 8)
    bool ishougong() const;          // of the inner palace
    bool isdefo() const;             // has a defect tag
    // Same place: equal, or a border province and the foreign kingdom behind it (2 and 20, 8 and 30).
    bool pose(const person& p0) const;
    bool pose0(int tpos) const;
    // Older than the person id0 (present), by age, then by birth month against the current month.
    bool isoldthan(int id0) const;
    // Grandchild, great-grandchild of the ruler through the parents' mo slots (the parents must be present).
    bool isgson() const;
    bool isggson() const;
    // A foreign courtier's face has its kingdom's colours; persons of other ranks always pass.
    bool checkforiface() const;
    // Biological parents, and the parents that count (biological under false parentage).
    int getfa() const;
    int getmo() const;
    int getfa1() const;
    int getmo1() const;

    // ---- kinship and households (world/kinship.cpp) ----
    // The family queries and family-head rules are dns:: operations, declared in world/kinship.h.

    // ---- love and loyalty values, spread, falling in love, sibling codes (rules/person/love_values.cpp,
    //      loyalty_spread.cpp, falling_in_love.cpp, siblings.cpp) ----
    // Love reads 0..100; 70 or more makes a beloved. Shown loyalty is the stored value, +30 toward the ruler,
    // within -100..100 (-100..130 toward the ruler). The ruler holds neither; loyalty toward oneself is 0.

    // Love toward id0, 0..100; an out-of-range stored entry is clamped in place (its mirror keeps the old value).
    int getlove(int id0);
    // Writes love toward id0 and id0's mirror, unclamped. id0 must be a person.
    void setlove(int id0, int value);
    // Changes love toward id0 with the target's trait factors and the single-beloved rule (h: the new love
    // crossing 70 displaces every other beloved at once).
    void addlove(int id0, int add, bool h);
    // Shown loyalty toward id0 (the stored value while the cast editor runs).
    int getloyalty(int id0) const;
    // Shown loyalty capped at 100, for display.
    int getshowloyalty(int id0) const;
    // Sets the shown loyalty toward id0 with the clamps, the tag 6 damping, the ruler's notices and the court
    // panel refresh (none with oncreat), and the mirror. canheat lets it fall below -30; damped false skips the
    // tag 6 damping (a loss of memory forgets a grudge wholly). id0 must be a person.
    void setloyalty(int id0, int value, bool oncreat, bool canheat, bool damped = true);
    // setloyalty(id0, getloyalty(id0) + by, false, canheat), reading and writing the entry through one lookup.
    void shiftloyalty(int id0, int by, bool canheat);
    // Changes self's loyalty toward id0 by add with the target's trait factors, for self alone (no spread).
    void addlo0(int id0, int add, bool canheat);
    // Whether self knows pid: family, or any love or loyalty entry.
    bool checkknow(int pid);

    // Changes self's loyalty toward id0 by add and spreads shares to relatives, mentor, partner, children, pupils
    // and siblings. With istemp nothing changes: every share is added to the receivers' temployalty instead.
    void addlo(int id0, int add, bool istemp, bool canheat);
    // Changes self's loyalty toward id0's parents by add, and toward some of their kin by 0.6 of it.
    void addfamilo(int id0, int add);

    // Whether self may love id0 at all: sexes, kinship, the ruler's children, earlier records (withlowlove: a
    // negative loyalty does not refuse).
    bool checkcanlove(int id0, bool withlowlove);
    // checkcanlove, and the two at most ages years apart.
    bool checkcanlovewithage(int id0, bool lowlove, int ages);
    // Whether self may fall in love with id0 now (cantcover: an existing beloved blocks a new one). May draw.
    bool checkfallin(int id0, bool cantcover);
    // Self's beloved: the living person loved most when that love is 70 or more, else -1.
    int findlove();
    // A beloved of self other than pid (the first in map order), else -1.
    int findlovewithoutid(int pid);
    // Whether self is free to favour pid: pid is self's beloved, or self has none (never when hostile to pid).
    bool islove(int pid);
    // Cuts loves of 70 or more between self and its family to 69 (after self took another's place).
    void checkilove();
    // Self's partner learns of self's affair with id0 (-1: unknown); type 0 came out at a banquet, 1 by a birth.
    void cheat(int type, int id0);
    // A child (self) tells one parent of the other parent's affair with id0.
    void cheat0(int id0);

    // The kincode of what sibling id0 is to self: elder or younger, by sex code, sharing a parent or not.
    int resisterrela(int id0);
    // Sibling quarrels with tid: a relative present sides with self and tid turns against both (records 659 and
    // 660; 660 also blackens tid).
    void event659(int tid);
    void event660(int tid);

    // ---- allegiance and patrons (rules/person/allegiance.cpp) ----
    // benreason c0: -4 world turn, -3 won by the ruler, -2 silent, -1 monthly update, 13 courting, else banquets.
    // Turns to patron id0, with the records of the change, a betrayal of the present patron (flags 55/56) and the
    // forgetting of a former place after the fourth change.
    void reben(int id0, int c0, int c1, int c2);
    // The same turn made secretly under a false identity: ben is kept, flag 55 or 56 marks the coming betrayal.
    void refakeben(int id0, int c0, int c1, int c2);
    // A random living person whose loyalty toward this person is below -29, or -1.
    int geten();
    // The kincode (checkfamionls) or id (checkfamionlsid) of the first loyal close relative accused in a pending
    // case (with h grave cases only), or -1.
    int checkfamionls(bool h);
    int checkfamionlsid(bool h);
    // The ruler's child of sex code 4 and palace rank 9 to 13 this person backs as heir, or -1.
    int supportp();

    // ---- influence and over-mighty officials (rules/person/influence.cpp) ----
    // The cached influence, as last computed.
    int geteff() const { return eff; }
    // What every record lends as a follower to an influence, by id, taken once for a rebuild that recomputes
    // every influence while no record changes: each influence then reads a small table, not its ~500 followers'
    // records.
    struct follower_shares {
        enum kind : std::uint8_t { unknown, lends_nothing, lends, lends_but_not_to_ruler };
        struct share {
            float weight = 0;
            kind k = unknown;
        };
        std::vector<share> by_id;
        // Takes the shares of the registry as it is now.
        void fill();
    };
    // Recomputes, stores and answers the influence: own position, troops, followers, scaled by prestige. With
    // followers, their shares are read from that table (the same figure).
    int reseteff(const follower_shares* followers = nullptr);
    // Recomputes isbahu: a high official more influential than the ruler and not loyal enough.
    void resetbahu(const follower_shares* followers = nullptr);
    // Over-mighty: live and isbahu.
    bool bahu() const;
    // The over-mighty person of sex tempsex (0 any) most loyal, else most loving, toward this person, or -1.
    int getfbahu(int tempsex);
    // Powerful by own position; or by that of a living close relative.
    bool ispowerful0();
    bool ispowerful();
    // Courts the powerful person id0 through its circle; true on success.
    bool fawn(int id0);
    // Alliance of this person's close family with id0; withlog writes the alliance record.
    void famiban(int id0, bool withlog);

    // ---- lost memory, false identities, return (rules/person/memory.cpp, return.cpp) ----
    // A hidden snapshot is a non-living copy of a record under its own id, never deleted.
    // Makes p0 a copy of self under p0's own id (slots, marks, sets, maps, face; withlog also the history).
    // Nothing in other records changes: their mirrors keep naming self.
    void copyto(person& p0, bool withlog);
    // Forgets every love and loyalty and takes tag 20; the former state is kept in a snapshot (lostmemoryid).
    void lostmemory();
    // Gives back the remembered loves and loyalties of the snapshot where they are stronger; no snapshot: nothing.
    void recovermemory();
    // The person id0 takes over this record and lives on in it under this identity; this record's former state
    // is kept in a snapshot (fakeid2, flag 77).
    void setfake(int id0);
    // Merges record id0 into this one, which continues: age, skills, relations, history, partner, offices,
    // mentor, pupils and children, with rules for every conflict; id0 is retired as a dead record forwarding
    // here (toid, flag 9). rememory keeps this record's relations and merges id0's into them. Slots and maps
    // are written directly, without the love and loyalty clamps.
    void setreturn(int id0, bool rememory);

    // ---- betrothal, marriage, divorce (rules/person/marriage.cpp) ----
    // Married (with withpre also betrothed) to a living present partner; holders of posts 2 and 3 always are.
    bool ismarried(bool withpre) const;
    // Free to marry: no partner still binding, not of the inner palace, not an attendant (withage: older than 17).
    bool canmarry(bool withage) const;
    // Ends the betrothal on both sides, with the records and a possible regret; true when one was ended.
    bool breakpremarry(bool canregret);
    // Divorce or separation on both sides, with regrets and the fall of ranks held through the marriage; true
    // when a marriage was ended.
    bool breakmarry(bool canregret);
    // The bond the partner leaves, as records name it: 2 a betrothal (months still to wait), 3 a marriage.
    int bond() const { return waitm() >= 1 ? 2 : 3; }
    // Ends that bond: breakpremarry for a betrothal, breakmarry for a marriage.
    bool breakbond(bool canregret) { return bond() == 2 ? breakpremarry(canregret) : breakmarry(canregret); }
    // Whether the person, backed by an over-mighty relative, refuses the ruler's order to marry id0.
    bool checkrefusemarryorder(int id0);
    // Whether the person and id0 may run away together (id0 must love the person).
    bool checkcanelop(int id0) const;
    // Of one of the great families itself; or through parents, mentors or the partner's circle.
    bool checkshijia0() const;
    bool checkshijia() const;

    // ---- pregnancy, birth, birthday (rules/person/birth.cpp) ----
    // Fertility factor: a draw below it conceives (1.0 and above certain, 0 and below never).
    float pregran() const;
    // Pregnant now (c20: one who has just given birth counts too).
    bool checkpreg(bool c20) const;
    // Ends the pregnancy marks and marks the birth (flag 20); flag 1 and par0 stay.
    void clearpreg();
    // Miscarriage; true when the bearer died of it.
    bool dispreg(bool withlog);
    // The term is reached: a birth, rarely twins or an exchange with another bearer's newborn. The bearer's child
    // or -1. dsex is the child's sex code, any other value draws it.
    int birth0(int dsex);
    // One birth: the child's recorded parents, acknowledgement, records, a marriage it brings and a death in
    // childbirth (outb forces the public form of every record). The child or -1.
    int birth(bool outb, int dsex);
    // Closes the pregnancy after the birth of child pc; isdead carries out the death in childbirth.
    void birthend(bool isdead, int pc);
    // Undoes a false parentage: the legal parents let go of the person.
    void removetag21();
    // The month's birthday: an elder's decade birthday from 50 on, or a first birthday, celebrated by a host.
    void birthday();

    // ---- family names and fathers (rules/person/family_names.cpp) ----
    // Makes faid a legal parent (the slot by faid's sex code), with loyalties carried over from faid.
    void setfalo(int faid);
    // Takes the family of pid; changelastname0 takes the given family and place, and so does every living
    // descendant line that still carried the old family.
    void changelastname(int pid);
    void changelastname0(int pnamel, bool pnamels, int pprov, int ppos);
    // The parent whose family the person belongs to, -1 when none.
    int getfamifa() const;
    // The family's loyalty toward pid: parents, else grandparents or an elder sibling of the line; -999 when
    // nobody of the family can answer.
    int getfalo(int pid);

    // ---- siblings, households, movement and rebellion tests (rules/person/households.cpp) ----

    // Legal siblings through fa and mo, this person included when its parents list it; never the ruler.
    ordered_set<int> getbros() const;
    // Living unmarried siblings and first cousins (betrothed ones stay); withpos: only at this person's place.
    ordered_set<int> getbroswithfami(bool withpos) const;
    // Free relatives of this generation, same sex code, within 5 years of age, at the same place.
    std::vector<int> getsisterswithage() const;
    // The household circle: self, parents with their parents and mentors, own mentor, children, pupils.
    std::vector<int> getsfami() const;
    // The same list written into out (its storage reused), for the monthly rules.
    void getsfami(std::vector<int>& out) const;
    // Living legal children.
    int livecdsnum() const;
    // Whether the person may be moved elsewhere (tofori: to a foreign court).
    bool canmove(bool tofori) const;
    // Whether the person may move away without leaving close family behind.
    bool canmovewithfami();
    // Whether the person may share a relative's family punishment.
    bool canfami3() const;
    // Whether the person may join a rebellion.
    bool canrebel() const;

    // ---- office and rank setters (rules/person/offices.cpp) ----
    // Rank: losing one sets flag 72; the first rise into ranks 1 to 5 brings the person to the ruler's notice.
    void jobl(int v);
    // What a past life or a rescue brings to a first meeting with the ruler king: the love (881) or loyalty (882)
    // of the past life carried over, or the ruler's kindness for having saved this person. Whether one applied.
    bool meet_ruler_again(int king);
    // Office: a rise may stir jealous siblings; the face label follows.
    void job(int v);
    // Palace rank: a negative rank sets flag 26; the face label follows.
    void pjob(int v);
    // Office change with history, family place, ladder and holder registry (0 leave the post, -1 only re-register,
    // -2 lose post and rank).
    void changejob(int j);
    // Moves the person, with the household that follows, to the place of the present post and sets the rank
    // ladder; posts from 2200 stay where they are.
    void settle_at_post();
    // Clan rank 11 for this person, 16 for the married partner, 17 for the children (leaving higher ranks alone).
    void changepjob11();
    // Post and rank lost; loyalty toward npcid (-1 the ruler, -2 nobody) falls by the post's score.
    void lostjob(int npcid);
    // Confiscation into the treasury, then lostjob.
    void lostjobwithmoney(int npcid);

    // ---- mentors, companions, masters (rules/person/mentors.cpp) ----

    // Leaves the current living mentor (even when maid is that mentor) and takes maid (-1: none).
    void setma(int maid);
    // Sets companion slot fr0 (type 0) or fr1 (any other type) to id0 (-1: none).
    void setfr(int type, int id0);
    // Companion of a child of the ruler or of a holder of palace rank 11.
    bool isfr() const;
    // Tidies the companion slots: never self, none outside the companion-keeping ranks, no duplicate.
    void clearfr();
    // Serves master id0 (-1: nothing happens), leaving the previous master's household first.
    void setmaster(int id0);
    // Leaves the master's household.
    void dmaster();

    // ---- punishment (rules/person/punish.cpp) ----
    // Applies punishment level num (1 to 16): fines, demotions, dismissal, confiscation, exile, death, the
    // family's share and the demotion of the ruler's kin and consorts. Loyalty toward npcid (-1 the ruler, -2
    // nobody) falls first, by dns::punishlo[num]; temppos is the place of exile (-1 draws one).
    void punish(int num, int npcid, int temppos);

    // ---- death and mourning (rules/person/death.cpp, mourning.cpp) ----
    // The probability of dying this month, by age.
    float deathrate() const;
    // Ends this life and carries it through the court: death record (reason 0 to 6), mourners, partner, the
    // ruler's succession, notices, rebel and foreign successions, holder maps, clan title and funeral. While a
    // banquet runs the death is only marked and queued. With changejob false a foreign throne is left empty.
    void dead(int reason, bool changejob);
    // This person's reaction to the death of tid, who was kincode rela to it: grief record, perhaps illness,
    // months of mourning and a postponed wedding.
    void deadhis(int rela, int tid);

    // ---- monthly life step (turn/person_month/month_frame.cpp; the pieces in turn/person_month/pieces.h) ----
    // One month of this person's life, called by the month's person loop for every living person: the entry
    // steps, the birthday part, then the pieces of the month in table order (turn/person_month/month_table.cpp).
    // A failure in the main part is logged and ends only this person's month.
    void addday();
    // The sibling list of getsisterswithage written into a reused buffer (the month keeps one for everyone).
    void getsisterswithage(std::vector<int>& out) const;
    // getbros and getbroswithfami in set order, written into reused buffers likewise.
    void getbros(std::vector<int>& out) const;
    void getbroswithfami(bool withpos, std::vector<int>& out) const;

private:
    // The default slot tables: a fresh record's slots, and what completes a short saved record.
    static constexpr std::array<int, slot::count> tempint{
        -1, 0, 0, 0, 0, 1, 1, 3, 0, 0,          // toid .. skill1
        100, 100, 0, 0, -1, -1, 0, 0, 0, 0,     // skills0 .. bl
        0, 0, 0, -1, -1, -1, -1, -1, -1, 0,     // pre .. waitm
        -1, -1, 0, 0, -1, -1, -1, -1, 0, -1,    // par0 .. rfa
        0, 0, -1, -1, -1, -1, -1, -1, -1, -1,   // isgen .. lostmemoryid
        0, 0};                                  // marryyear, lpos
    static constexpr std::array<bool, bslot::count> tempbool{true, false, false, true, false, false};

    static int to_x100(float v);
    static int capped_skill(float v) {
        const int s = to_x100(v);
        return s > 10000 ? 10000 : s;
    }
    float from_x100(int k) const { return static_cast<float>(ni[k]) / 100.0f; }
    void mark_slot(int k, int v) {
        ni[k] = v;
        nb[bslot::oc] = true;
    }

    int _sexnum = 0;
    int _sp = 0;
    int _tempjob = -1;
    int _temployalty = 0;
    int _tempen = -1;
    int _canlog = 0;

    // ---- presence table (world/presence.h) ----
    // A whole record assigned over another brings its slots and marks along unseen by their setters: it marks
    // the presence table stale. Declared last, so it runs after the members it stands for.
    struct presence_guard {
        presence_guard() = default;
        presence_guard(const presence_guard&) = default;
        presence_guard& operator=(const presence_guard&) {
            dns::presence_changed();
            return *this;
        }
    };
    [[no_unique_address]] presence_guard presence_guard_;
};
