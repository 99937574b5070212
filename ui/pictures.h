#pragma once

#include <string_view>

namespace ui {

// The pictures the program names (Image::SetPicture) as SVG documents, from ui/pictures/.
// Each is drawn at the size of its control's main use and is stretched over the control's
// whole rectangle (preserveAspectRatio none), so every host draws it the same way. Empty for
// a name without a picture.
std::string_view PictureSvg(std::string_view name);

}  // namespace ui
