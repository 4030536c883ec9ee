/*
 * Checks how a person's title is worked out, as a number by rejobint and as text by refjobs. A
 * person's own office or rank comes first, and without one a title is borrowed from partner,
 * parents or children. In the borrowed codes checked here, an office gives 30000 plus ten times
 * the office and a rank gives 60000 plus ten times the rank, with the last digit telling the
 * relation. Both functions read the same slots but choose among relatives by different rules, so
 * many tests check them side by side.
 */
#include <gtest/gtest.h>

#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/error.h"
#include "world/dns.h"

namespace {

class TitleCodes : public ::testing::Test {
protected:
    // refjobs and rejoblints look their words up in dns::af, so the tables must be loaded before a
    // test compares any text.
    void SetUp() override { load_text_tables(); }

    // A person holding the given standing, written straight into the slots.
    person& with(int job, int jobl, int pjob = 0, int isgen = 0, int sex = 3) {
        person& p = world_.add(sex);
        world_builder::hold_post(p, job, jobl);
        p.ni[person::slot::pjob] = pjob;
        p.isgen(isgen);
        return p;
    }
    // Makes c a legal child of p.
    static void adopt(person& p, person& c) {
        p.cds.add(c.id());
        (p.sex() == 3 ? c.ni[person::slot::fa] : c.ni[person::slot::mo]) = p.id();
    }
    static void marry(person& a, person& b) {
        a.par(b.id());
        b.par(a.id());
    }

    world_builder world_;
};

// An office is its own code. A bare rank gives 20000 plus the rank, and 1000 more if isgen is set,
// hence 21004. A palace rank wins over a bare rank and gives 10000 plus its number; negative ones
// count down from 12000, so -2 gives 11998.
TEST_F(TitleCodes, OwnStandingComesFirst) {
    EXPECT_EQ(with(45, 6).rejobint(false), 45);
    EXPECT_EQ(with(0, 4, 0, 1).rejobint(false), 21004);
    EXPECT_EQ(with(0, 4, 0, 0).rejobint(false), 20004);
    EXPECT_EQ(with(0, 3, 13).rejobint(false), 10013);
    EXPECT_EQ(with(0, 3, -2).rejobint(false), 11998);  // before any rank or kin rule
    EXPECT_EQ(with(0, 0, -1).rejobint(false), 11999);
    EXPECT_EQ(with(0, 0).rejobint(false), 0);
}

TEST_F(TitleCodes, TentativeOffice) {
    person& p = with(12, 2, 0, 1);
    p.tempjob(37);
    EXPECT_EQ(p.rejobint(true), 37);
    EXPECT_EQ(p.rejobint(false), 12);
    p.tempjob(-1);  // no tentative office: the office itself
    EXPECT_EQ(p.rejobint(true), 12);
    // Dismissal (-2) of a ranked person without a palace rank: a kin title or nothing, never the rank.
    person& q = with(0, 4);
    // Without the dismissal q's rank 4 would give 20004. With it the rank is skipped and the
    // search goes on to relatives, which finds nothing until the spouse's office 45 yields 30450.
    q.tempjob(-2);
    EXPECT_EQ(q.rejobint(true), 0);
    person& spouse = with(45, 6, 0, 0, 4);
    marry(q, spouse);
    EXPECT_EQ(q.rejobint(true), 30450);
    // A household office of the ruler's family outlasts a tentative "none".
    person& dowager = with(2, 0);
    dowager.tempjob(0);
    EXPECT_EQ(dowager.rejobint(true), 2);
}

// The relation digit for a partner is 0, so office 45 gives 30000 + 450 + 0. With a rank of 3 it
// is 60000 + 30, plus 1000 because b, who receives the title, has isgen set.
TEST_F(TitleCodes, PartnerTitles) {
    person& a = with(0, 0);
    person& official = with(45, 6, 0, 0, 4);
    marry(a, official);
    EXPECT_EQ(a.rejobint(false), 30450);
    a.waitm(3);  // only betrothed: no borrowed title
    EXPECT_EQ(a.rejobint(false), 0);

    person& b = with(0, 0, 0, 1);
    person& ranked = with(0, 3, 0, 0, 4);
    marry(b, ranked);
    EXPECT_EQ(b.rejobint(false), 61030);  // ladder of the person titled, not of the holder
}

// A smaller rank number is the higher rank. Father 2 beats mother 5 and gives 60000 + 20 + 4,
// where 4 stands for a daughter. At 6 he loses to her, and her office 120 gives 30000 + 1200 + 4.
TEST_F(TitleCodes, ParentsWithTheSmallerRankNumberWin) {
    person& father = with(0, 2);
    person& mother = with(120, 5, 0, 0, 4);
    person& daughter = with(0, 0, 0, 0, 4);
    adopt(father, daughter);
    adopt(mother, daughter);
    EXPECT_EQ(daughter.rejobint(false), 60024);
    father.ni[person::slot::jobl] = 6;
    EXPECT_EQ(daughter.rejobint(false), 31204);
    father.ni[person::slot::jobl] = 5;  // a tie goes to the father
    EXPECT_EQ(daughter.rejobint(false), 60054);
}

// The number and the text differ on purpose here: the code stays 0, while the text still names the
// son through the ruler's title and the son's ending fjobs3.
TEST_F(TitleCodes, RulerAsMotherIsPassedOverOnlyByTheCode) {
    person& ruler = world_.ruler(4);
    ruler.ni[person::slot::jobl] = 3;
    person& son = with(0, 0);
    adopt(ruler, son);
    EXPECT_EQ(son.rejobint(false), 0);
    EXPECT_EQ(son.refjobs(), dns::af.at("job1") + dns::af.at("fjobs3"));
}

TEST_F(TitleCodes, ChildTablesTheHighestEntryDecides) {
    person& father = with(0, 0);
    person& c1 = with(0, 0, 7);
    person& c2 = with(0, 0, 19);
    adopt(father, c1);
    adopt(father, c2);
    EXPECT_EQ(father.rejobint(false), 30010);  // entry 11 (rank 19) over entry 0 (rank 7)
    EXPECT_EQ(father.refjobs(), dns::af.at("fjob10"));

    person& mother = with(0, 0, 0, 0, 4);
    person& consort = with(0, 0, 1);
    adopt(mother, consort);
    EXPECT_EQ(mother.rejobint(false), 30001);
    EXPECT_EQ(mother.refjobs(), dns::af.at("fjob1"));
}

TEST_F(TitleCodes, ChildInHouseholdOfficeTwoOrThree) {
    person& s = with(0, 0);
    person& child = with(3, 0);
    adopt(s, child);
    EXPECT_EQ(s.rejobint(false), 30054);
    // The text key is not always the code less 30000: 30054 reads fjob14, whereas 30012 below
    // reads fjob12.
    EXPECT_EQ(s.refjobs(), dns::af.at("fjob14"));
    child.ni[person::slot::job] = 2;
    EXPECT_EQ(s.rejobint(false), 30012);
    EXPECT_EQ(s.refjobs(), dns::af.at("fjob12"));
}

TEST_F(TitleCodes, HighestRankedChild) {
    person& mother = with(0, 0, 0, 0, 4);
    person& c1 = with(0, 5);
    person& c2 = with(130, 2);
    person& c3 = with(140, 2);
    adopt(mother, c1);
    adopt(mother, c2);
    adopt(mother, c3);
    EXPECT_EQ(mother.rejobint(false), 31302);  // the first of the two at rank 2
    EXPECT_EQ(mother.refjobs(), c2.rejobints(false) + dns::af.at("fjobs2"));
    c2.ni[person::slot::job] = 0;
    EXPECT_EQ(mother.rejobint(false), 60022);
    // The child is chosen by rank before its office is looked at. c2 is still the first at rank 2,
    // so its household office ends the search and c3's office 140 is not used.
    c2.ni[person::slot::job] = 9;  // a household office gives no title
    EXPECT_EQ(mother.rejobint(false), 0);
}

// refjobs takes the relative with the larger rank number, the reverse of the choice between
// parents. Father 6 beats child 3, then child 3 beats father 2, and finally partner 4 beats both.
TEST_F(TitleCodes, RefjobsPrefersTheLargerRankNumber) {
    person& s = with(0, 0);
    person& father = with(0, 6);
    person& child = with(48, 3);
    adopt(father, s);
    adopt(s, child);
    EXPECT_EQ(s.rejobint(false), 60063);  // the code prefers the parent
    EXPECT_EQ(s.refjobs(), father.rejobints(false) + dns::af.at("fjobs3"));
    father.ni[person::slot::jobl] = 2;
    EXPECT_EQ(s.refjobs(), child.rejobints(false) + dns::af.at("fjobs1"));

    person& partner = with(0, 4, 0, 0, 4);
    marry(s, partner);
    EXPECT_EQ(s.refjobs(), partner.rejobints(false) + dns::af.at("fjobs0"));
}

TEST_F(TitleCodes, NobodyWithATitle) {
    person& s = with(0, 0);
    person& plain = with(0, 0);
    adopt(s, plain);
    EXPECT_EQ(s.rejobint(false), 0);
    EXPECT_EQ(s.refjobs(), dns::af.at("pblank1"));
}

// An id in cds that the registry does not hold must raise an error in both functions, not be
// skipped as a child without a title.
TEST_F(TitleCodes, ChildMissingFromTheRegistryIsBadData) {
    person& s = with(0, 0);
    s.cds.add(77);
    EXPECT_THROW(s.rejobint(false), game_error);
    EXPECT_THROW(s.refjobs(), game_error);
}

// isgen selects the word list, jobg or jobb, and the rank number completes the key. Rank 0 has no
// such text, so asking for it throws.
TEST_F(TitleCodes, LadderRankText) {
    EXPECT_EQ(with(0, 4, 0, 1).rejoblints(), dns::af.at("jobg4"));
    EXPECT_EQ(with(0, 4, 0, 0).rejoblints(), dns::af.at("jobb4"));
    EXPECT_THROW(with(0, 0).rejoblints(), game_error);
}

}  // namespace
