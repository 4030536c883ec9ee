#pragma once
// The preset cast: the persons, faces and start histories a new game begins with, kept as three texts (the assets
// "preperson/fperson", "preperson/fpersonf" and "preperson/fpersonlog"). The format and its reader are the cast
// editor's (editor/cast_texts.h); a new game adds what it needs on top.
#include "editor/cast_texts.h"

namespace root {

using preset_cast_texts = addp::cast_texts;

// The three assets of the build; game_error when one is missing.
preset_cast_texts read_preset_cast_assets();

// Reads the texts into the emptied world, persons first: every person marked changed (the first save writes it),
// every face kept for the save, every history record in its owner's history and in dns::saveinfohistory (a copy
// each), not in dns::allhistory. A later item with the same id replaces the earlier one. Malformed text, a
// person without an id, an empty face or a record whose owner is not in the cast raise game_error.
void load_preset_cast(const preset_cast_texts& texts);

// The texts of the world as it stands: dns::persons (each saved, its changed mark cleared), dns::personsface and
// dns::saveinfohistory, in their orders. Compact JSON, as the cast editor writes it.
preset_cast_texts write_preset_cast();

}  // namespace root
