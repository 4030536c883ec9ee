/*
 * Turns the three cast texts into the starting world and back, leaving the parsing, storing and
 * writing to addp. load_preset_cast adds the changed marks, the faces to save and the histories.
 */
#include "game/preset_cast.h"

#include "platform/assets.h"
#include "rules/world/faces.h"
#include "world/dns.h"

namespace root {
namespace {

constexpr addp::cast_names asset_names{"preperson/fperson", "preperson/fpersonf", "preperson/fpersonlog"};
constexpr const char* extension = ".json";

}  // namespace

preset_cast_texts read_preset_cast_assets() {
    return {platform::read_asset_text(asset_names.persons, extension),
            platform::read_asset_text(asset_names.faces, extension),
            platform::read_asset_text(asset_names.log, extension)};
}

void load_preset_cast(const preset_cast_texts& texts) {
    addp::parsed_cast cast = addp::parse_cast(texts, asset_names);
    auto log = std::move(cast.log);
    // Must come before the loops below: they walk the stored persons and faces, and person_at
    // needs each record's owner.
    addp::store_persons_and_faces(cast);
    // Unlike the editor's reader: the first save writes every person and face, and each record starts its
    // owner's history.
    for (auto& entry : dns::persons) entry.second->oc(true);
    for (const auto& entry : dns::personsface) dns::savenewface(entry.second);
    for (historyview record : log) dns::person_at(record.front()).history.push_back(record);
    // Moved last, once each record has been copied into its owner's history.
    dns::saveinfohistory = std::move(log);
}

preset_cast_texts write_preset_cast() { return addp::write_cast_texts(); }

}  // namespace root
