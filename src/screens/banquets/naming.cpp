#include "screens/banquets/naming.h"

#include "platform/clock.h"
#include "platform/random.h"
#include "platform/utf8.h"
#include "shell/namedcall.h"
#include "shell/screen_calls.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"

namespace root {
namespace {

constexpr size_t given_name_units = 2;  // UTF-16 units, as the name field counts them

std::string cut_to_units(const std::string& text, size_t units) {
    std::string out;
    size_t used = 0;
    for (char32_t c : platform::utf8_decode(text)) {
        used += c > 0xFFFF ? 2 : 1;
        if (used > units) break;
        platform::utf8_append(out, c);
    }
    return out;
}

// A given name from the list of the child's sex is kept as its first index there, any other text in a custom
// slot; the family name becomes the ruler's house name.
void store_given_name(person& child, const std::string& typed) {
    const std::string text = cut_to_units(typed, given_name_units);
    const auto& names = child.sex() == 4 ? dns::namef4 : dns::namef3;
    int index = -1;
    for (size_t i = 0; i < names.size() && index == -1; ++i)
        if (names[i] == text) index = static_cast<int>(i);
    if (index != -1) {
        child.namefs(false);
        child.namef(index);
    } else {
        child.namefs(true);
        child.namef(dns::gethnamefnum());
        dns::helps.set("hnamef" + std::to_string(child.namef()), text);
    }
    child.namels(true);
    child.oc(true);
    if (person* ruler = dns::find_person(dns::kingid())) ruler->oc(true);
}

}  // namespace

// Stand-in for the dialog: the name field's default is drawn as the dialog draws it and kept, and the answer
// comes a frame later, as the player's confirmation would, so the caller finishes its own work first.
void showrename(int type, int pid, int cid, const std::string& func) {
    screen_calls::record("showrename", {type, pid, cid}, {func});
    std::string name;
    if (const person* child = dns::find_person(cid)) {
        const auto& names = child->sex() == 3 ? dns::namef3 : dns::namef4;
        if (!names.empty()) name = names[static_cast<size_t>(platform::rand_range(0, static_cast<int>(names.size())))];
    }
    auto confirm = [cid, name, func] {
        // An empty name would keep the dialog open; the child keeps the name it has.
        person* child = dns::find_person(cid);
        if (child && !name.empty()) store_given_name(*child, name);
        if (!func.empty()) namedcall(func);
    };
    if (platform::frame_loop* loop = platform::frame_loop::current_or_null())
        loop->after_frames(1, confirm);
    else
        confirm();
}

}  // namespace root
