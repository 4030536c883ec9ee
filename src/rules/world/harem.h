#pragma once
// Taking a person into the ruler's inner palace.
namespace dns {

// Makes pid a consort of the ruler with inner-palace rank type (one of hougongpjob). Needs a ruler.
void takewife0(int type, int pid);

}  // namespace dns
