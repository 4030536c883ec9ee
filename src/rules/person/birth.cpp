// A pregnancy from conception to its end: fertility, the pregnancy test, miscarriage, the term with its rare
// twins and exchanges, the birth with who is recorded as the child's parent and what the world hears of it, and
// the close of the pregnancy with a death in childbirth. Also the month's birthdays.
#include <algorithm>
#include <array>
#include <climits>
#include <optional>

#include "platform/random.h"
#include "rules/banquets/banquets.h"
#include "rules/justice/petitions.h"
#include "rules/world/children.h"
#include "rules/world/marriages.h"
#include "rules/world/persons.h"
#include "rules/world/swapped_children.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person_marks.h"

namespace {

constexpr int first_month_flag = mark::pregnancy_month1;
constexpr int last_month_flag = mark::pregnancy_month10;
// Foreign-court ranks whose holders hide a child of someone other than the partner.
constexpr std::array<int, 8> foreign_court_kin{80, 81, 82, 83, 90, 91, 92, 93};

template <size_t N>
bool listed(const std::array<int, N>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

using dns::is_ruler;

// The mother slot of id is the ruler: the ruler's line.
bool child_of_ruler(int id) {
    const person* p = dns::find_person(id);
    return p && is_ruler(p->mo());
}

// Relies on the month flags being numbered in one run from first to last, with no other flag
// between them.
void remove_month_flags(person& p) {
    for (int f = first_month_flag; f <= last_month_flag; ++f) p.removeflag(f);
}

bool same_parent(const person& a, const person& b) {
    // The -1 tests keep two persons without recorded parents from passing as siblings.
    return (a.mo() != -1 && a.mo() == b.mo()) || (a.fa() != -1 && a.fa() == b.fa());
}

// One birth in progress: the bearer, the two parents on record before it, and what is decided on the way.
class birth_run {
public:
    // P_ and Q_ are copies taken before the birth, so the records keep naming the same people
    // after birthend has cleared par0 or marry has run.
    birth_run(person& bearer, bool outb) : b_(bearer), outb_(outb), P_(bearer.par()), Q_(bearer.par0()) {}

    int run(int dsex);

private:
    // One of a pair of record types: the first with outb or on a draw below 0.2 (with the palace rule only for a
    // bearer outside the inner palace), else the second.
    int pick(int first, int second, bool palace_rule) {
        // With outb the first type is taken without a draw, even for a bearer in the inner palace.
        // Otherwise the palace rule turns a successful draw back to the second type.
        if (outb_) return first;
        const bool public_record = platform::rand01() < 0.2f;
        return public_record && !(palace_rule && b_.ishougong()) ? first : second;
    }
    std::vector<int> record(int type) const { return {type, b_.rejobint(false), b_.id(), child_}; }
    // The same record to the bearer and, when it exists, to the other person named.
    void record_to(const std::vector<int>& r, int other) {
        b_.addhistory(r);
        if (person* o = dns::find_person(other)) o->addhistory(r);
    }
    void record_if_alive(const std::vector<int>& r, int other) {
        if (dns::checklive(other)) dns::person_at(other).addhistory(r);
    }
    bool p_alive() const { return dns::checklive(P_); }
    // The birth record of a child whose other parent is of the ruler's line (line_of's or the bearer's mo is the
    // ruler): the event of kind event_kind and the pair 185 / 186; otherwise the pair 396 / 372.
    int announce(int event_kind, int line_of, bool palace_rule) {
        // Needs child_ from make_child, since the event names the child. The palace_rule argument
        // counts only outside the ruler's line; the pair 185 / 186 applies the rule whatever the
        // caller passes.
        if (!ruler_line(line_of)) return pick(396, 372, palace_rule);
        dns::addevent({event_kind, b_.id(), P_, child_});
        return pick(185, 186, true);
    }
    bool ruler_line(int other) const { return is_ruler(b_.mo()) || child_of_ruler(other); }
    // A child made through creatson; false (after the miscarriage) when no child could be made.
    bool make_child(int fa, int mo, int ofa, int omo) {
        child_ = dns::creatson(fa, mo, sex_, ofa, omo);
        // On false the miscarriage has already been handled and child_ is -1, so callers must
        // return before they use child().
        if (child_ != -1) return true;
        b_.dispreg(true);
        return false;
    }
    person& child() { return dns::person_at(child_); }

    void lost_memory_child();
    void betrothal_child();
    void before_wedding_child();
    void posthumous_child();
    void partner_child();
    void ruler_child();
    void other_parent_child();
    void partner_raises(person& partner, bool told);
    void hidden_child();
    void named_parent_child(int named);
    bool living_named_parent(person& named);
    void dead_named_parent(person& named);
    void marry_named_parent(person& named);

    person& b_;
    const bool outb_;
    const int P_;
    const int Q_;
    int sex_ = 3;
    bool dying_ = false;
    bool suspicion_ = false;
    int child_ = -1;
    // The lover who acknowledged the child died of it; the birth is already closed.
    bool closed_ = false;
    // The named parent acknowledged the child in a way that lets the pair marry.
    bool may_marry_ = false;
};

int birth_run::run(int dsex) {
    const int R = dns::kingid();
    // The risks add up: tags 17 and 2 with this month's gift give 0.25 + 0.2 - 0.05 = 0.4. Without
    // either tag the gift brings the base of 0.05 down to 0.
    float risk = b_.tags.contains(17) ? 0.25f : 0.05f;
    if (b_.tags.contains(2)) risk += 0.2f;
    if (b_.flags.contains(mark::gift_this_month)) risk -= 0.05f;
    dying_ = platform::rand01() < risk;
    sex_ = (dsex == 3 || dsex == 4) ? dsex : (platform::rand01() < 0.5f ? 4 : 3);

    // Suspicion needs a lover other than the partner, and a partner who is not the ruler. The
    // halving is in whole numbers, so a blacknum of 61 gives a chance of 30 in 100.
    const int lover = b_.findlove();
    suspicion_ = lover != -1 && lover != P_ && !is_ruler(P_) &&
                 platform::rand01() * 100.0f < static_cast<float>(b_.blacknum() / 2);

    // The order of the branches matters. Memory loss overrides all else, and the ordinary course
    // follows when neither the par0 flag nor suspicion is set. The later branches handle a flagged
    // or suspected pregnancy, and each relies on the earlier ones having failed.
    if (b_.flags.contains(mark::pregnant_at_memory_loss)) {
        lost_memory_child();
    } else if (!b_.flags.contains(mark::other_parent_in_par0) && !suspicion_) {
        if (!is_ruler(Q_) || Q_ == P_)
            partner_child();
        else
            ruler_child();
    } else if (p_alive() && Q_ == P_ && !is_ruler(P_) && !suspicion_ && !dying_ && b_.waitm() >= 1) {
        betrothal_child();
    } else if (p_alive() && Q_ == P_ && !is_ruler(P_) && !suspicion_ && !dying_) {
        before_wedding_child();
    } else if (Q_ == P_ && is_ruler(P_)) {
        if (make_child(R, b_.id(), -1, -1)) dns::addevent({28, b_.id(), child_});
    } else if (suspicion_ || Q_ != P_ || p_alive()) {
        // A dying bearer whose living partner is also in par0 comes through here to partner_child,
        // since both wedding branches require that she survives.
        if (suspicion_ || (Q_ != P_ && !is_ruler(Q_) && Q_ != -1))
            other_parent_child();
        else if (is_ruler(Q_) && Q_ != P_)
            ruler_child();
        else if (P_ == -1 && Q_ == -1)
            b_.dispreg(true);
        else
            partner_child();
    } else {
        // What is left is a flagged pregnancy without suspicion, with par and par0 equal and that
        // person no longer living.
        posthumous_child();
    }

    // The lover's death path has already called birthend; calling it again would repeat the
    // bearer's death and its effects on the partner.
    if (closed_) return child_;
    b_.removeflag(mark::other_parent_in_par0);
    if (child_ == -1) return -1;
    b_.birthend(dying_, child_);
    return child_;
}

// Carried since before a loss of memory: the partner is on record unless another parent is known.
void birth_run::lost_memory_child() {
    b_.removeflag(mark::pregnant_at_memory_loss);
    // With par0 empty the partner takes the first parent argument. Otherwise that argument stays
    // -1, the par0 person goes in as ofa, and the child gets tag 19.
    if (Q_ == -1) {
        if (!make_child(P_, b_.id(), -1, -1)) return;
    } else {
        if (!make_child(-1, b_.id(), Q_, -1)) return;
        child().addtag(19);
    }
    const auto r = record(pick(77, 78, false));
    b_.addhistory(r);
    record_if_alive(r, P_);
}

void birth_run::betrothal_child() {
    if (!make_child(P_, b_.id(), -1, -1)) return;
    person& partner = dns::person_at(P_);
    const int type = announce(55, P_, true);
    record_to(record(type), P_);
    // Both must be at least 18 for the wedding. Below that the birth is still recorded, but there
    // is no marriage and no chance of accusation.
    if (b_.age() > 17 && partner.age() > 17) {
        dns::addgossip({108, b_.id(), P_});
        b_.addhistory({370, b_.id(), P_});
        partner.addhistory({370, b_.id(), P_});
        dns::marry(b_.id(), P_, 1, false);
        dns::check10apply0(9, b_.id());
        dns::check10apply0(9, P_);
    }
}

void birth_run::before_wedding_child() {
    if (!make_child(P_, b_.id(), -1, -1)) return;
    person& partner = dns::person_at(P_);
    const int type = announce(56, P_, false);
    record_to(record(type), P_);
    dns::addgossip({109, b_.id()});
    b_.addhistory({371, b_.id(), P_});
    partner.addhistory({371, b_.id(), P_});
    b_.pre(b_.pre() - 5);
    partner.pre(partner.pre() - 5);
}

// The partner died or left before the birth.
void birth_run::posthumous_child() {
    if (!make_child(P_, b_.id(), -1, -1)) return;
    // A child of the ruler's line gets the event and its own record pair, then returns, so it
    // causes no gossip and is not given pjob 17.
    if (ruler_line(P_)) {
        dns::addevent({56, b_.id(), P_, child_});
        record_to(record(pick(188, 190, true)), P_);
        return;
    }
    const int type = pick(397, 382, false);
    // Built by hand because these types name the partner before the child, which record() does not
    // do.
    record_to({type, b_.rejobint(false), b_.id(), P_, child_}, P_);
    if (const person* partner = dns::find_person(P_); partner && partner->job() == 1 && !b_.isfori(false))
        child().pjob(17);
    dns::addgossip({110, b_.id(), P_});
}

// The partner gains loyalty and love toward the bearer, with the record of how glad it is; told: the world hears
// that the partner raises another's child.
void birth_run::partner_raises(person& partner, bool told) {
    partner.addlo(b_.id(), 20, false, true);
    if (told) {
        dns::addgossip({116, P_});
        dns::addgossip({116, b_.id()});
    }
    // Love is read before the 20 is added below, so the record shows the earlier feeling: 60 gives
    // 373, while 59 gives 374 although it ends higher.
    const int type = partner.getlove(b_.id()) > 59 ? 373 : 374;
    const std::vector<int> r{type, P_, b_.id(), child_};
    b_.addhistory(r);
    partner.addhistory(r);
    partner.addlove(b_.id(), 20, false);
}

void birth_run::partner_child() {
    const int R = dns::kingid();
    // The ruler's own partner needs only the event; none of the records, gossip or gains in
    // feeling below apply.
    if (is_ruler(P_)) {
        if (make_child(R, b_.id(), Q_, -1)) dns::addevent({28, b_.id(), child_});
        return;
    }
    if ((Q_ == P_ || Q_ == -1) && p_alive()) {
        if (!make_child(P_, b_.id(), Q_, -1)) return;
        const int type = announce(56, P_, false);
        record_to(record(type), P_);
        partner_raises(dns::person_at(P_), false);
        return;
    }

    // The partner is dead or gone, or a third person is the other parent.
    if (!make_child(P_ != -1 ? P_ : Q_, b_.id(), -1, -1)) return;
    // Q_ can be a third person here only when par0 was set without its flag and nothing was
    // suspected. Flagged or suspected cases of that sort go to other_parent_child instead.
    if (Q_ == P_ || Q_ == -1) {
        if (!ruler_line(P_)) {
            record_to({pick(397, 382, false), b_.rejobint(false), b_.id(), P_, child_}, P_);
        } else {
            dns::addevent({56, b_.id(), P_, child_});
            record_to(record(pick(188, 190, true)), P_);
        }
    } else {
        record_to(record(announce(56, Q_, false)), Q_);
    }
    // The par0 person comes before the partner. If that one lives, feelings and gossip 117 follow;
    // if not, only gossip 110.
    const int other = Q_ != -1 ? Q_ : P_;
    if (dns::checklive(other)) {
        person& o = dns::person_at(other);
        dns::addgossip({117, b_.id(), other});
        o.addlo(b_.id(), 20, false, true);
        if (!dying_ && !o.ismarried(false)) o.addhistory({390, other, b_.id()});
        o.addlove(b_.id(), 20, false);
    } else {
        dns::addgossip({110, b_.id(), other});
    }
}

// The ruler is the other parent and not the partner.
void birth_run::ruler_child() {
    const int R = dns::kingid();
    // The first parent argument stays -1 and the ruler goes in as ofa. Event 29 is used here,
    // where a ruler who is the partner gets 28.
    if (!make_child(-1, b_.id(), R, -1)) return;
    dns::addevent({29, b_.id(), child_});
    b_.cheat(1, R);
}

void birth_run::hidden_child() {
    // Callers must have made the child already, since it is tagged at once.
    child().addtag(19);
    b_.blacknum(b_.blacknum() + platform::rand_range(0, 10));
    // For a bearer whose mo is the ruler, the event carries -1 in the partner's place, and there
    // is no accusation, partner's record or gossip.
    if (is_ruler(b_.mo())) {
        dns::addevent({56, b_.id(), -1, child_});
        b_.addhistory(record(pick(192, 209, true)));
    } else {
        dns::check10apply0(9, b_.id());
        const auto r = record(pick(398, 386, false));
        b_.addhistory(r);
        record_if_alive(r, P_);
        dns::addgossip({111, b_.id()});
    }
    b_.cheat(1, -1);
}

// A child of someone other than the partner.
void birth_run::other_parent_child() {
    // Under suspicion par0 may be empty; the partner then fills the other-parent argument, even
    // though a lover may be named later.
    const int F = Q_ != -1 ? Q_ : P_;
    if (!make_child(-1, b_.id(), F, -1)) return;
    b_.pre(b_.pre() - 10);
    const bool W = listed(foreign_court_kin, b_.pjob());

    bool hidden = false;
    // Suspicion skips these draws. Without it cha 0 always hides the child, and others do so with
    // chance 0.3. If the par0 person's par is the ruler and blacknum is at most 59, a second draw
    // lifts that to 0.3 + 0.7 x 0.3 = 0.51.
    if (!suspicion_) {
        const person* q = dns::find_person(Q_);
        hidden = b_.cha() == 0 || platform::rand01() < 0.3f ||
                 (q && is_ruler(q->par()) && b_.blacknum() <= 59 && platform::rand01() < 0.3f);
    }
    if (!hidden) hidden = W && !p_alive() && b_.waitm() <= 0;
    if (hidden) {
        hidden_child();
        return;
    }

    // K rules out the partner raising the child: one draw in a hundred, a betrothal still waiting,
    // or a partner who is not living. A listed foreign-court rank overrides both K and suspicion
    // below.
    const bool K = platform::rand01() < 0.01f || b_.waitm() > 0 || !p_alive();
    // Nobody can raise a child as partner without a partner on record.
    person* partner = dns::find_person(P_);
    if (partner && ((!suspicion_ && !K) || W)) {
        child().setfalo(P_);
        const int type = announce(56, P_, false);
        record_to(record(type), P_);
        partner_raises(*partner, true);
        return;
    }

    // The par0 person is named by default. An adult lover who is not the partner takes that place
    // in one draw of ten, or for certain when par0 is empty.
    int named = Q_;
    const int lover = b_.findlove();
    if (lover != P_) {
        const person* l = dns::find_person(lover);
        if (l && l->age() > 17 && (platform::rand01() < 0.1f || Q_ == -1)) named = lover;
    }
    // The child exists already: with no parent to name it is born to the bearer alone, as a hidden child.
    if (named == -1) {
        hidden_child();
        return;
    }
    named_parent_child(named);
}

void birth_run::named_parent_child(int named) {
    b_.addhistory(record(is_ruler(named) || child_of_ruler(named) ? pick(185, 186, true) : pick(396, 372, false)));
    // A ruler is neither asked to acknowledge the child nor considered for marriage, so the birth
    // ends here.
    if (is_ruler(named)) {
        dns::addevent({29, b_.id(), child_});
        dns::check10apply0(9, b_.id());
        b_.cheat(1, named);
        return;
    }
    person& n = dns::person_at(named);
    if (dns::checklive(named)) {
        // True means that the named parent is dead and birthend has run, so neither cheat nor
        // marriage may follow.
        if (living_named_parent(n)) return;
        n.cheat(1, b_.id());
        marry_named_parent(n);
    } else {
        dead_named_parent(n);
        b_.cheat(1, named);
    }
}

// Acknowledged or not, with the records of it; whether the pair may marry is left in may_marry_. True when the
// birth ended here (the lover of a partner of the ruler dies of acknowledging the child).
bool birth_run::living_named_parent(person& n) {
    const int N = n.id();
    const int R = dns::kingid();
    person& c = child();
    n.pre(n.pre() - 10);
    const int M = n.getlove(b_.id());
    // Love of 70 is enough for most, but a partner of the ruler needs 90 and must be the par0
    // person. At love 80 the first acknowledges the child and the second denies it.
    const bool acknowledges = M > 69 && (!is_ruler(n.par()) || (M > 89 && N == Q_));
    may_marry_ = false;
    if (acknowledges) {
        c.namel(n.namel());
        c.namels(n.namels());
        if (is_ruler(n.par())) {
            dns::check10apply0(9, b_.id());
            dns::check10apply0(9, N);
            b_.blacknum(b_.blacknum() + platform::rand_range(0, 30));
            c.changelastname(N);
            c.setfalo(N);
            b_.addlo(N, 50, false, true);
            n.addlo(child_, 30, false, true);
            n.addlo(b_.id(), -70, false, true);
            c.addtag(19);
            b_.addlo(R, -80, false, true);
            // The title is read while the lover still lives; record 167 is written after the
            // death.
            const std::vector<int> r{165, b_.id(), child_, n.rejobint(false), N};
            b_.addhistory(r);
            n.addhistory(r);
            c.addhistory(r);
            n.dead(99, true);
            b_.addhistory({167, N, b_.id()});
            n.addhistory({167, N, b_.id()});
            b_.addlove(N, 30, false);
            // Called here because closed_ makes run() leave without it.
            b_.birthend(dying_, child_);
            closed_ = true;
            return true;
        }
        // A named parent of the ruler's line gets event 48 and a possible accusation of the
        // bearer. may_marry_ stays false, so no wedding follows.
        if (is_ruler(n.mo())) {
            dns::addevent({48, b_.id(), child_, N});
            dns::check10apply0(9, b_.id());
        } else if (same_parent(b_, n)) {
            dns::check10apply0(9, b_.id());
            dns::check10apply0(9, N);
            c.changelastname(N);
            c.setfalo(N);
            // Read before removetag21 below, which clears the parents of one of the pair; after
            // that the family can no longer be found through that person.
            const int H = b_.getfamifa();
            dns::addgossip({81, b_.id(), N});
            const bool elder_sister =
                (b_.sex() == 4 && b_.isoldthan(N)) || (n.sex() == 4 && n.isoldthan(b_.id()));
            // The code is 56 when the one of sex 4 is the older of the pair, otherwise 55.
            const int k = elder_sister ? 56 : 55;
            // The bearer loses its parents if it carries tag 21; in every other case the named
            // parent does, whether tagged or not.
            person& X = b_.tags.contains(21) ? b_ : n;
            const std::vector<int> r{629, b_.id(), child_, n.rejobint(false), N, k, H, X.id()};
            b_.addhistory(r);
            record_if_alive(r, P_);
            n.addhistory(r);
            c.addhistory(r);
            X.removetag21();
            may_marry_ = true;
        } else {
            const int T = (n.cha() != 0 && n.cha() != 1) ? 346 : 328;
            dns::check10apply0(9, b_.id());
            dns::check10apply0(9, N);
            c.changelastname(N);
            c.setfalo(N);
            const std::vector<int> r{T, b_.id(), child_, n.rejobint(false), N};
            b_.addhistory(r);
            dns::addgossip({113, N});
            record_if_alive(r, P_);
            n.addhistory(r);
            c.addhistory(r);
            may_marry_ = true;
        }
        return false;
    }

    // From here on the child is denied: rfa and tag 19 take the place of the surname and setfalo,
    // and may_marry_ stays false.
    dns::check10apply0(9, b_.id());
    dns::check10apply0(9, N);
    dns::addgossip({114, b_.id(), N});
    b_.blacknum(b_.blacknum() + platform::rand_range(0, 30));
    c.rfa(N);
    b_.addlove(N, -30, false);
    b_.addlo(N, -50, false, true);
    // A lover who is not the par0 person gains no loyalty toward the child.
    if (N == Q_) n.addlo(child_, platform::rand_range(0, 30), false, true);
    c.addtag(19);
    const std::vector<int> r{347, b_.id(), child_, n.rejobint(false), N};
    b_.addhistory(r);
    record_if_alive(r, P_);
    n.addhistory(r);
    c.addhistory(r);
    if (same_parent(b_, n)) {
        const int H = b_.getfamifa();
        dns::addgossip({48, b_.id(), H});
        person& X = b_.tags.contains(21) ? b_ : n;
        b_.addhistory({630, H, X.id()});
        n.addhistory({630, H, X.id()});
        X.removetag21();
    }
    return false;
}

void birth_run::marry_named_parent(person& n) {
    // A dying bearer is excluded because birthend ends her life right after this.
    if (!may_marry_ || dying_ || b_.ismarried(true) || n.ismarried(true)) return;
    if (is_ruler(n.id()) || is_ruler(n.mo()) || b_.age() <= 17 || n.age() <= 17) return;
    // With cha 0 the named parent always agrees; with any other value only in 3 draws of 10.
    if (n.cha() != 0 && platform::rand01() >= 0.3f) return;
    child().removetag(19);
    dns::addgossip({108, b_.id(), n.id()});
    b_.addhistory({387, b_.id(), n.id()});
    n.addhistory({387, b_.id(), n.id()});
    dns::marry(b_.id(), n.id(), 1, false);
}

// The named parent is dead or gone: its family decides whether the child is taken in.
void birth_run::dead_named_parent(person& n) {
    const int N = n.id();
    person& c = child();
    dns::check10apply0(9, b_.id());
    if (is_ruler(n.mo())) {
        dns::addevent({48, b_.id(), child_, N});
        return;
    }
    dns::addgossip({115, N});
    const int r = n.getfalo(b_.id());
    int type;
    // -999 is a case of its own and must be tested first, since as a plain number it would end in
    // the refusal below. Otherwise 50 or more takes the child in, and so does 0 to 49 when the
    // dead parent has no living children: 20 gives 384 without children and 385 with one.
    if (r == -999) {
        c.setfalo(N);
        c.changelastname(N);
        type = 383;
    } else if (r > 49 || (r >= 0 && n.livecdsnum() == 0)) {
        c.changelastname(N);
        c.setfalo(N);
        type = 384;
    } else {
        b_.blacknum(b_.blacknum() + platform::rand_range(0, 30));
        c.rfa(N);
        c.addtag(19);
        type = 385;
    }
    const std::vector<int> record_of_father{type, b_.id(), child_, n.rejobint(false), N};
    b_.addhistory(record_of_father);
    record_if_alive(record_of_father, P_);
    n.addhistory(record_of_father);
    c.addhistory(record_of_father);
}

// ---- birthdays ----

bool can_host(person& host, const person& honoured) {
    // Loyalty of 0 is enough to host, but the host must share the honoured person's place, be out
    // of mourning and not be the ruler.
    return dns::checklive(host.id()) && !is_ruler(host.id()) && host.getloyalty(honoured.id()) >= 0 &&
           host.pos() == honoured.pos() && host.mourning() < 1;
}

// The most influential eligible candidate seen so far; the earliest wins a tie, eff 0 or less never.
struct host_choice {
    const person& honoured;
    int min_age;
    int host = -1;
    int best = 0;
    void consider(int id) {
        person* h = dns::find_person(id);
        if (!h || h->age() < min_age || !can_host(*h, honoured)) return;
        if (h->eff > best) {
            best = h->eff;
            host = id;
        }
    }
};

bool of_standing(const person& p) {
    return (p.jobl() >= 1 && p.jobl() <= 4) || listed(dns::apply2pjob, p.pjob());
}

void celebrate(int kind, int host, person& honoured) {
    person& h = dns::person_at(host);
    const std::vector<int> content{kind, host, honoured.id()};
    // Standing on either side makes it a matter for the ruler, but only if the host is at place 0
    // with loyalty of 30 or more to the ruler. Otherwise the banquet is held at once at the host's
    // place.
    if ((of_standing(h) || of_standing(honoured)) && h.getloyalty(dns::kingid()) > 29 && h.pos() == 0)
        dns::addapply(2, content);
    else
        dns::cparty(content, h.pos(), true);
    dns::check10apply0(0, host);
}

}  // namespace

float person::pregran() const {
    // At 40 the value is 1 - 0.05 x 4 = 0.8, and tag 2 lowers it to 0.5. Below 18 the -10
    // outweighs every bonus, since tag 1 adds just 0.3.
    float r;
    if (age() < 18)
        r = -10.0f;
    else if (age() <= 36)
        r = 1.0f;
    else
        r = 1.0f - 0.05f * static_cast<float>(age() - 36);
    if (tags.contains(2)) r -= 0.3f;
    if (tags.contains(1)) r += 0.3f;
    if (tags.contains(17)) r -= 0.3f;
    if (cds0.size() >= 4) r -= 0.9f;
    return r;
}

bool person::checkpreg(bool c20) const {
    if (tags.contains(18)) return true;
    for (int f = first_month_flag; f <= last_month_flag; ++f)
        if (flags.contains(f)) return true;
    return c20 && flags.contains(mark::just_gave_birth);
}

void person::clearpreg() {
    // par0 and its flag are left alone because birth still reads them; birthend clears both
    // afterwards.
    removetag(18);
    remove_month_flags(*this);
    addflag(mark::just_gave_birth);
}

bool person::dispreg(bool withlog) {
    removeflag(mark::other_parent_in_par0);
    removetag(18);
    dns::addgossip({107, id()});
    remove_month_flags(*this);
    if (withlog) addhistory({884, rejobint(false), id()});
    if (listed(dns::hougongzongshipjob, pjob())) dns::addevent({42, pjob(), id()});
    // The bearer is left with tag 17 in 3 cases of 10. Death is drawn only among the rest, so its
    // chance is 0.7 x 0.01 = 0.007. The return value is true only on death.
    if (platform::rand01() < 0.3f) {
        addtag(17);
        addhistory({393, rejobint(false), id()});
    } else if (platform::rand01() < 0.01f) {
        addhistory({394, rejobint(false), id()});
        dead(99, true);
        return true;
    }
    return false;
}

int person::birth0(int dsex) {
    clearpreg();
    if (par() == -1 && par0() == -1) {
        dispreg(true);
        return -1;
    }
    const person* partner = dns::find_person(par());
    const int partner_eff = partner ? partner->eff : 0;
    // The draw comes after the eff and pjob tests, so bearers who don't qualify use up no random
    // number. One strong parent, with eff of 100 or more, is enough.
    if ((eff > 99 || partner_eff > 99) && pjob() <= 79 && platform::rand01() < 0.01f && !ishougong()) {
        const int child = birth(true, dsex);
        if (child == -1) return -1;
        person& c = dns::person_at(child);
        // The twin is made as a separate person and given the month, day and place of the first
        // child. changechild comes last, once both are fully set up.
        person& twin = dns::person_at(dns::creatperson(dsex == 3 || dsex == 4 ? dsex : -1, 0, 0));
        const int month = dns::ints["month"];
        c.birthm(month);
        twin.birthm(month);
        twin.birthd(c.birthd());
        twin.pos(c.pos());
        c.addflag(mark::twin_born_apart);
        twin.addflag(mark::twin_born_apart);
        twin.addhistory({236, twin.pos()});
        dns::changechild(twin.id(), child);
        return child;
    }
    if (!ishougong() && pjob() <= 79 && platform::rand01() < 0.01f) {
        person* other = nullptr;
        for (int id0 : dns::liveperson) {
            if (id0 == id()) continue;
            person* p = dns::find_person(id0);
            if (!p || p->pos() != pos() || p->ishougong() || !p->flags.contains(mark::pregnancy_month9)) continue;
            // birth is called directly on the other bearer and skips the parent check at the top
            // of birth0, so it is made here.
            if (p->par() == -1 && p->par0() == -1) continue;
            if (!dns::checklive(id0) || platform::rand01() >= 0.5f) continue;
            other = p;
            break;
        }
        // With no second bearer the term goes on as an ordinary birth.
        if (other) {
            const int child = birth(true, dsex);
            if (child == -1) return -1;
            // The other bearer is in her ninth month and gives birth now. If she loses the child
            // there is nothing to exchange, and the first birth stands.
            const int other_child = other->birth(true, dsex);
            if (other_child == -1) return child;
            dns::person_at(child).addflag(mark::exchanged_at_birth);
            dns::person_at(other_child).addflag(mark::exchanged_at_birth);
            dns::changechild(other_child, child);
            return child;
        }
    }
    return birth(false, dsex);
}

int person::birth(bool outb, int dsex) {
    birth_run run(*this, outb);
    return run.run(dsex);
}

void person::birthend(bool isdead, int pc) {
    removeflag(mark::other_parent_in_par0);
    removetag(18);
    remove_month_flags(*this);
    addflag(mark::just_gave_birth);
    // Cleared so that the next pregnancy doesn't start with this one's other parent.
    par0(-1);
    if (!isdead) return;
    // Partner and betrothal are read before dead(), so the choice below doesn't depend on what a
    // death changes in the bearer.
    const int partner = par();
    const bool betrothed = waitm() > 0;
    dead(0, true);
    if (!dns::checklive(partner) || is_ruler(partner)) return;
    person& p = dns::person_at(partner);
    // A betrothed partner turns against the dead bearer's family, a married one against the child;
    // both lose 30.
    if (betrothed) {
        p.addfamilo(id(), -30);
        p.addhistory({391, partner, id()});
    } else {
        p.addlo(pc, -30, false, true);
        p.addhistory({392, partner, id(), pc});
        dns::addgossip({162, partner, pc});
    }
}

void person::removetag21() {
    removetag(21);
    blacknum(blacknum() + 30);
    // The parents' child lists are updated while fa and mo still point to them; clearing the slots
    // first would leave this person in both lists.
    if (person* f = dns::find_person(fa())) f->cds.erase(id());
    if (person* m = dns::find_person(mo())) m->cds.erase(id());
    fa(-1);
    mo(-1);
}

void person::birthday() {
    // Only the round birthdays from 50 and the first are held: the age is read before the month by name.
    const bool decade = age() > 49 && age() % 10 == 0;
    if (!decade && age() != 1) return;
    if (birthm() != dns::ints["month"]) return;

    if (decade) {
        if (mourning() >= 1) return;
        host_choice choice{*this, 15};
        // One choice runs through children, grandchildren and great-grandchildren, so the highest
        // eff wins whatever the generation. On a tie the nearer generation keeps its place, having
        // been met first.
        for (int c : cds) choice.consider(c);
        for (int c : cds) {
            const person* child = dns::find_person(c);
            if (!child) continue;
            for (int g : child->cds) choice.consider(g);
            for (int g : child->cds)
                if (const person* grandchild = dns::find_person(g))
                    for (int gg : grandchild->cds) choice.consider(gg);
        }
        // The apps are asked only when no descendant qualifies, under the same minimum age of 15.
        if (choice.host == -1)
            for (int a : apps) choice.consider(a);
        if (choice.host != -1)
            celebrate(8, choice.host, *this);
        else if (jobl() > 3 || listed(dns::apply2pjob, pjob()))
            dns::addgossip({42, id()});
        return;
    }

    // INT_MIN drops the age limit, so a parent under 15 may host a first birthday.
    host_choice choice{*this, INT_MIN};
    bool ruler_among = false;
    auto consider = [&](int id0) {
        if (id0 == -1) return;
        // Noted apart from the choice, because can_host turns the ruler away.
        ruler_among = ruler_among || is_ruler(id0);
        choice.consider(id0);
    };
    consider(fa());
    consider(mo());
    for (int parent : {fa(), mo()})
        if (const person* p = dns::find_person(parent)) {
            consider(p->fa());
            consider(p->mo());
        }
    int host = choice.host;
    // If the ruler is a parent or grandparent and nobody else among them can host, the holder of
    // post 1 does, provided the post is filled.
    if (host == -1 && ruler_among && dns::pjobcontain(1)) host = dns::repjobp(1);
    if (host != -1) celebrate(10, host, *this);
}
