#pragma once

// The sizes a window can be drawn at, as a multiple of its own, the same on every host: the
// menu's 拡大 and 縮小 step through them, 標準の大きさ is 1.

namespace ui {

inline constexpr double kZoomMin = 0.5;
inline constexpr double kZoomMax = 4.0;

// Within the limits; anything that is no number (a damaged setting) is 1.
double ClampZoom(double zoom);
// The next step up or down from zoom (itself a step or not).
double ZoomIn(double zoom);
double ZoomOut(double zoom);

}  // namespace ui
