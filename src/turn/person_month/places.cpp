// Row 25: a person's place follows the rank, and a person free to move follows the partner, the beloved or a
// parent. Following someone ends the month.
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

void move_to(person& p, int pos) {
    p.pos(pos);
    p.addhistory({907, p.rejobint(false), p.id(), pos});
}

// Foreign courtiers live at their court, the inner palace at the capital.
void rank_places(person& p) {
    const int r = p.pjob();
    if ((r == 80 || r == 83 || r == 84) && p.pos() != 20) move_to(p, 20);
    if ((r == 90 || r == 93 || r == 94) && p.pos() != 30) move_to(p, 30);
    if (p.ishougong() && p.pos() != 0) move_to(p, 0);
}

bool free_to_move(const person& p) {
    const int r = p.pjob();
    return p.canmove(false) && p.master() == -1 && !p.isrebel() && r >= 0 && r != 85 && r != 95 && r != 80 &&
           r != 90;
}

// A parent living elsewhere takes the person along; the father first, and no draw.
bool follow_parent(person& p) {
    for (int parent : {p.fa(), p.mo()}) {
        if (!dns::checklive(parent)) continue;
        const int pos = dns::person_at(parent).pos();
        if (pos == p.pos()) continue;
        p.pos(pos);
        p.addhistory({906, p.rejobint(false), p.id(), pos, parent});
        return true;
    }
    return false;
}

// Officials and the clan ranks of the court live at the capital; a few foreign ranks at their court.
void back_to_post(person& p) {
    const int r = p.pjob();
    if ((p.jobl() >= 1 || r == 9 || r == 11 || r == 13 || r == 15) && p.pos() != 0) {
        move_to(p, 0);
    } else if (r == 81 || r == 86) {
        if (p.pos() != 20) move_to(p, 20);
    } else if (r == 91 || r == 96) {
        if (p.pos() != 30) move_to(p, 30);
    }
}

}  // namespace

month_step places_and_moves(person& p, month_context&) {
    rank_places(p);
    if (!free_to_move(p)) return month_step::go_on;
    const int id = p.id();
    bool with_partner = false;
    if (dns::checklive(p.par()) && p.waitm() < 1 && p.getloyalty(p.par()) >= 1) {
        const int pos = dns::person_at(p.par()).pos();
        if (pos != p.pos()) {
            p.pos(pos);
            p.addhistory({493, p.rejobint(false), id, pos, p.par()});
            return month_step::month_ends;
        }
        // A loyal spouse at home does not run after a beloved.
        with_partner = true;
    }
    if (!with_partner) {
        // Taken afresh: the month's beloved is fixed later, and a move may have changed who is near.
        const int beloved = p.findlove();
        if (beloved != -1) {
            const person& b = dns::person_at(beloved);
            if (b.pos() != p.pos() && chance(0.05)) {
                p.pos(b.pos());
                p.addhistory({494, p.rejobint(false), id, b.rejobint(false), beloved, b.pos()});
                return month_step::month_ends;
            }
        }
    }
    if (!p.canmovewithfami()) return month_step::go_on;
    if (follow_parent(p)) return month_step::month_ends;
    back_to_post(p);
    return month_step::go_on;
}

}  // namespace person_month
