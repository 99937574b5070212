/*
 * Finds a picture by linear scan of a table compiled into the program.
 */
#include "ui/pictures.h"

#include <utility>

namespace ui {

namespace {

constexpr std::pair<std::string_view, std::string_view> kPictures[] = {
#include "pictures.inc"
};

}  // namespace

std::string_view PictureSvg(std::string_view name) {
  for (const auto& [n, svg] : kPictures) {
    // Of duplicate names, the first wins.
    if (n == name) return svg;
  }
  return {};
}

}  // namespace ui
