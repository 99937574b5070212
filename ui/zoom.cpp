#include "ui/zoom.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ui {

namespace {

// As a browser steps its zoom: small steps near 1, larger ones further away.
constexpr double kSteps[] = {0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                             1.25, 1.5,  1.75, 2.0, 2.5, 3.0, 4.0};

}  // namespace

double ClampZoom(double zoom) {
  if (!std::isfinite(zoom)) return 1.0;
  return std::clamp(zoom, kZoomMin, kZoomMax);
}

double ZoomIn(double zoom) {
  zoom = ClampZoom(zoom);
  for (double s : kSteps) {
    if (s > zoom + 1e-6) return s;
  }
  return kZoomMax;
}

double ZoomOut(double zoom) {
  zoom = ClampZoom(zoom);
  for (auto it = std::rbegin(kSteps); it != std::rend(kSteps); ++it) {
    if (*it < zoom - 1e-6) return *it;
  }
  return kZoomMin;
}

}  // namespace ui
