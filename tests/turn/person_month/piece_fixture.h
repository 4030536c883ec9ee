#pragma once
// The world a test of one piece of the month starts from: the text tables, a ruler, and a fresh month context.
#include <gtest/gtest.h>

#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "turn/person_month/month_frame.h"

class piece_test : public ::testing::Test {
protected:
    void SetUp() override { load_text_tables(); }
    world_builder w;
    person_month::month_context m;
    person& king = w.ruler();
};
