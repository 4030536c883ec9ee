#pragma once
// The naming dialog "rename" of the main canvas: a newborn of the ruler's house receives the house name and the
// given name the player types or keeps. Its views: the title "Image/Text", the child's face "Image/face", the
// family name "Image/input0" beside the field "Image/input0/InputField", and the confirm button "Image/bt".
#include <string>

namespace root {

// Opens the dialog for child cid: type 0 a child of the ruler (the kin word in the title; naming the first living
// daughter is rewarded), 1 a grandchild. The field holds a random given name of the list for the child's sex.
// Confirming an empty field shows the tip "noentername" and keeps the dialog; otherwise the name is cut to two
// characters and stored (a list name as its first index there, other text in the first free custom slot), the
// dialog closes and func is sent by name: once per opening, there is no cancel. pid is unused.
// Without a scene (tools) the default is kept and func sent at once.
void showrename(int type, int pid, int cid, const std::string& func);

}  // namespace root
