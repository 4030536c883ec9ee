#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "editor/cast_files.h"
#include "editor/editor.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/log.h"
#include "world/dns.h"

namespace addp {
namespace {

std::string field(const char* path) { return selfview(path).text_value(); }

// The form's input fields.
constexpr const char* fields[] = {"text1/InputField",  "text2/InputField",  "text3/InputField",  "text4/InputField",
                                  "text13/InputField", "text22/InputField", "text6/InputField",  "text16/InputField",
                                  "text17/InputField", "text18/InputField", "text19/InputField"};

// Save refused: the words for the message line.
struct refusal {
    std::string words;
};

// "text3/InputField" -> the label of row "text3".
std::string label_of(const char* path) {
    const std::string row(path);
    return selfview(row.substr(0, row.find('/'))).text_value();
}

// The form's number fields, read before anything is stored.
struct form_values {
    int namel = 0, namef = 0, age = 0, cha = 0, blacknum = 0;
    float skill0 = 0, skill1 = 0, skills0 = 0, skills1 = 0, pre = 0;
    bool live = false;
};

int index_in(const std::vector<std::string>& list, const std::string& name) {
    const auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

template <typename T>
T read_field(const char* path) {
    const std::optional<T> v = parse_number<T>(field(path));
    if (!v) throw refusal{label_of(path) + text("addp_badnumber")};
    return *v;
}

// A decimal field as the value whose hundredths the setters keep exactly as typed: "12.34" must not come back as
// 12.33 through a float just below it, and digits past the hundredths are cut as the setters cut them.
float read_decimal(const char* path) {
    double v = read_field<double>(path);
    if (std::fabs(v) > 1e7) v = std::copysign(1e7, v);
    const double hundredths = std::trunc(static_cast<double>(std::llround(v * 1e6)) / 1e4);
    return static_cast<float>((hundredths + std::copysign(0.5, hundredths)) / 100.0);
}

// Every field checked; a refusal saying which when a name is not in its list or a field is not a number.
form_values read_form(const person& p) {
    form_values v;
    v.namel = index_in(namel, field("text1/InputField"));
    if (v.namel < 0) {
        platform::log("addp", "没有这个姓");
        throw refusal{text("addp_nonamel") + field("text1/InputField")};
    }
    v.namef = index_in(p.sex() == 3 ? namef3 : namef4, field("text2/InputField"));
    if (v.namef < 0) {
        platform::log("addp", "没有这个名");
        throw refusal{text("addp_nonamef") + field("text2/InputField")};
    }
    v.age = read_field<int>("text3/InputField");
    v.skill0 = read_decimal("text16/InputField");
    v.skill1 = read_decimal("text17/InputField");
    v.skills0 = read_decimal("text18/InputField");
    v.skills1 = read_decimal("text19/InputField");
    v.live = field("text4/InputField") == "1";
    v.cha = read_field<int>("text13/InputField");
    v.blacknum = read_field<int>("text22/InputField");
    v.pre = read_decimal("text6/InputField");
    return v;
}

void store(person& p, const form_values& v) {
    p.namel(v.namel);
    p.namef(v.namef);
    p.age(v.age);
    p.skill0(v.skill0);
    p.skill1(v.skill1);
    p.skills0(v.skills0);
    p.skills1(v.skills1);
    p.live(v.live);
    p.cha(v.cha);
    p.blacknum(v.blacknum);
    p.pre(v.pre);
}

}  // namespace

std::string form_text() {
    std::string all;
    for (const char* path : fields) all += field(path) + '\n';
    return all;
}

void savegame() {
    person* p = dns::find_person(infoid);
    if (!p) return;
    try {
        store(*p, read_form(*p));
    } catch (const refusal& r) {
        return say(r.words);
    }
    if (platform::data_folder_state() == platform::folder_state::in_use) return say(text("addp_inuse"));
    if (!cast_writable) return say(text("addp_notwritable"));
    if (!platform::data_files().writable()) return say(text("addp_readonly"));
    try {
        savef();
    } catch (const game_error& e) {
        platform::log("addp", e.what());
        return say(text("addp_savefailed"));
    }
    remember_cast();
    remember_form();
    platform::log("addp", "存好了");
    say_saved();
}

void watch_form_edits() {
    for (const char* path : fields)
        selfview(path).input_field()->bind_changed([](const std::string&) { forget_saved_if_changed(); });
}

}  // namespace addp
