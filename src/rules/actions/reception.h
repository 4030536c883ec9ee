#pragma once
// Receiving the one who sent the ruler a report or a gift (the petitions' fifth list): both record the audience
// (60) and the sender warms to the ruler.
namespace dns {

// Receives filer: record 60 for filer and the ruler, then for a report (kind 0) 1 to 4 loyalty toward the ruler,
// for a gift 1 to 9 love (1 to 2 for an attendant, post 9). One draw.
void receive_sender(int filer, int kind);

}  // namespace dns
