# Writes OUT, a header naming the play the aged worlds are made by: a digest of every file listed in LIST (one
# path a line, under SOURCE_DIR) with its path. Rewritten only when the digest changes.
file(STRINGS "${LIST}" inputs)
set(all "")
foreach(input IN LISTS inputs)
  file(SHA256 "${input}" one)
  file(RELATIVE_PATH name "${SOURCE_DIR}" "${input}")
  string(APPEND all "${name} ${one}\n")
endforeach()
string(SHA256 digest "${all}")
file(CONFIGURE OUTPUT "${OUT}" CONTENT "#pragma once
// Made by bench/play_digest.cmake: the sources, the harness and the assets the aged worlds are played from.
namespace bench {
inline constexpr const char* play_digest = \"${digest}\";
}
")
