#pragma once
// A small seeded mutator for the readers of outside data: byte edits of a valid sample, and edits of its JSON tree
// (a value swapped for one of another type or an extreme number, a key or element dropped or repeated). Runs are
// deterministic: the same seed gives the same inputs, so a failure names an input that can be replayed.
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <random>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/error.h"

class fuzz_mutator {
public:
    explicit fuzz_mutator(std::uint32_t seed) : gen_(seed) {}

    // An int in [0, n), n > 0.
    size_t below(size_t n) { return static_cast<size_t>(gen_() % n); }
    bool chance(unsigned percent) { return below(100) < percent; }
    int any_int() { return static_cast<int>(gen_()); }
    // An element of a record: the int extremes, any int, larger and slightly negative numbers, and mostly small
    // values below small (the persons of a test world and small codes).
    int record_value(int small) {
        switch (below(8)) {
            case 0: return 2147483647;
            case 1: return -2147483647 - 1;
            case 2: return any_int();
            case 3: return static_cast<int>(below(1000));
            case 4: return -static_cast<int>(below(3));
            default: return static_cast<int>(below(static_cast<size_t>(small)));
        }
    }

    // One to four byte edits; tokens are pieces worth splicing in (JSON punctuation, extreme numbers, ...).
    std::string mutate(std::string s, const std::vector<std::string>& tokens = json_tokens()) {
        const size_t edits = 1 + below(4);
        for (size_t e = 0; e < edits; ++e) {
            const size_t at = s.empty() ? 0 : below(s.size() + 1);
            switch (below(6)) {
                case 0:  // flip a bit
                    if (!s.empty()) s[below(s.size())] ^= static_cast<char>(1u << below(8));
                    break;
                case 1:  // a random byte
                    s.insert(at, 1, static_cast<char>(below(256)));
                    break;
                case 2: {  // cut a range
                    if (s.empty()) break;
                    const size_t from = below(s.size());
                    s.erase(from, 1 + below(std::min<size_t>(16, s.size() - from)));
                    break;
                }
                case 3: {  // repeat a range
                    if (s.empty()) break;
                    const size_t from = below(s.size());
                    const std::string piece = s.substr(from, 1 + below(16));
                    s.insert(below(s.size() + 1), piece);
                    break;
                }
                case 4:  // splice a token
                    s.insert(at, tokens[below(tokens.size())]);
                    break;
                default:  // cut the text short
                    s.resize(below(s.size() + 1));
                    break;
            }
        }
        return s;
    }

    // One to three edits of the tree.
    nlohmann::json mutate_json(nlohmann::json doc) {
        const size_t edits = 1 + below(3);
        for (size_t e = 0; e < edits; ++e) {
            std::vector<nlohmann::json*> nodes;
            collect(doc, nodes);
            nlohmann::json& node = *nodes[below(nodes.size())];
            switch (below(4)) {
                case 0:
                case 1: node = palette_value(); break;
                case 2:  // drop a key or an element
                    if (node.is_object() && !node.empty()) {
                        auto it = node.begin();
                        std::advance(it, static_cast<long>(below(node.size())));
                        node.erase(it.key());
                    } else if (node.is_array() && !node.empty()) {
                        node.erase(below(node.size()));
                    }
                    break;
                default:  // repeat an element, or copy a node of the tree over this one
                    if (node.is_array() && !node.empty()) {
                        node.push_back(node[below(node.size())]);
                    } else {
                        const nlohmann::json copy = *nodes[below(nodes.size())];
                        node = copy;
                    }
                    break;
            }
        }
        return doc;
    }

    static const std::vector<std::string>& json_tokens() {
        static const std::vector<std::string> tokens{
            "[", "]", "{", "}", "\"", ",", ":", "null", "true", "false", "-", "0", "-1", "-0", "1e309",
            "2147483647", "2147483648", "-2147483649", "18446744073709551616", "1e-50", "3.5", "\"re\"",
            "\"\\u0000\"", "\"\\ud800\"", "\xff", "\xe4\xb8", "[[[[[[[[", "]]]]]]]]", "{\"re\":[]}", "\"ni\"",
            "\"children\"", "\"template\""};
        return tokens;
    }

private:
    static void collect(nlohmann::json& node, std::vector<nlohmann::json*>& out) {
        out.push_back(&node);
        if (node.is_structured())
            for (auto& child : node) collect(child, out);
    }

    nlohmann::json palette_value() {
        switch (below(20)) {
            case 0: return nullptr;
            case 1: return true;
            case 2: return false;
            case 3: return 0;
            case 4: return -1;
            case 5: return 2147483647;
            case 6: return 2147483648LL;
            case 7: return -2147483649LL;
            case 8: return 18446744073709551615ULL;
            case 9: return 1e300;
            case 10: return -0.0;
            case 11: return 0.5;
            case 12: return "";
            case 13: return "x/y";
            case 14: return nlohmann::json::array();
            case 15: return nlohmann::json::object();
            case 16: return nlohmann::json::array({1, 2, 3});
            case 17: return nlohmann::json::array({true, "a", nullptr});
            case 18: return any_int();
            default: return nlohmann::json::array({2147483647, -2147483648LL});
        }
    }

    std::mt19937 gen_;
};

// The input as a failure message shows it: cut to a readable length.
inline std::string shown_input(std::string_view input) {
    return std::string(input.substr(0, 300)) + (input.size() > 300 ? "..." : "");
}

// Runs read(input): it may return or raise game_error; any other exception fails the test.
template <typename Read>
void expect_game_error_only(const std::string& input, Read&& read) {
    try {
        read(input);
    } catch (const game_error&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << typeid(e).name() << ": " << e.what() << "\n  on input: " << shown_input(input);
    }
}

// Runs read(input), which must not throw at all (readers that answer false or nothing for bad text).
template <typename Read>
void expect_no_exception(const std::string& input, Read&& read) {
    try {
        read(input);
    } catch (const std::exception& e) {
        ADD_FAILURE() << typeid(e).name() << ": " << e.what() << "\n  on input: " << shown_input(input);
    }
}

// Arrays nested depth deep, for the readers' handling of deep input.
inline std::string deeply_nested(size_t depth, std::string_view open = "[", std::string_view close = "]") {
    std::string s;
    s.reserve(depth * (open.size() + close.size()));
    for (size_t i = 0; i < depth; ++i) s += open;
    for (size_t i = 0; i < depth; ++i) s += close;
    return s;
}
