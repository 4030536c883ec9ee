#pragma once
// Proposals on the court's table for the tests of their enactment, refusal and sweep.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/court/enactment.h"
#include "world/dns.h"
#include "world/proposal.h"

// Puts a proposal by pid with content and months left on the table under the next free id; answers the id.
inline int table(int pid, const std::vector<int>& content, int time = 10) {
    auto p = std::make_shared<pro>();
    p->id = free_pro_id();
    p->pid = pid;
    p->content = content;
    p->time = time;
    dns::pros.set(p->id, p);
    return p->id;
}

// Puts the proposal on the table, takes it to debate and enacts it.
inline std::optional<std::string> enact(int pid, const std::vector<int>& content) {
    dns::ints.set("nowpro", table(pid, content));
    return root::acceptpro();
}

// The contents of the pending proposals, in table order.
inline std::vector<std::vector<int>> tabled() {
    std::vector<std::vector<int>> out;
    for (const auto& [id, p] : dns::pros) out.push_back(p->content.value_or(std::vector<int>{}));
    return out;
}
