#pragma once
// The one-field text-input panel "redname" under the main canvas: a prompt ("Image/Text"), a field with its label
// ("Image/input0", "Image/input0/InputField") and one button ("Image/bt"). Any screen may ask for a short text.
#include <string>

namespace root {

// Shows the prompt text0, the field label text1 and the field holding text2. The button plays the click; an empty
// field shows the tip text3 and keeps the panel; otherwise the panel hides and func is called by name with the
// field's text.
void showinput(const std::string& text0, const std::string& text1, const std::string& text2,
               const std::string& text3, const std::string& func);

}  // namespace root
