#pragma once
// The gossip wordings: rows of the history wording language (texts/history/row_language.h), read by its one
// interpreter over the record in history form, so the teller's feelings are the owner's: lo(p1), love(p2).
#include <span>
#include <vector>

#include "texts/history/row_table.h"

namespace gossip_wordings {

constexpr int last_type = 162;

std::span<const history::row_source> rows_0_80();
std::span<const history::row_source> rows_81_162();

// The table of every gossip type, built on first use.
const history::row_table& wording_table();

// Gossip record (lifetime, type, A, B, C, ...) told by teller, as the rows read it:
// [teller, 0, 0, type, A, B, C, ...]. A record of fewer than two elements raises game_error.
std::vector<int> history_form(int teller, const std::vector<int>& record);

}  // namespace gossip_wordings
