#pragma once

#include <string>

namespace ui {

class Control;

// What a screen reader should say for a control: the accessible name the program gave it (a
// drawing's equation), else for a key whose caption is a sign its meaning ("たす" for ＋,
// "式①" for ①), else its caption without the access-key mark.
std::string AccessibleName(const Control& c);

// A caption as shown: "&" marks the access key and is dropped, "&&" is one "&".
std::string CaptionText(const std::string& caption);

}  // namespace ui
