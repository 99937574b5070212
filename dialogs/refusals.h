#pragma once

#include "engine/outcome.h"

namespace ui {
class Host;
}

namespace mivalo {

// Shows the engine's refusals in the order it met them, each in the box of its kind: an
// information box titled "確認"; a beep and an information box titled "注意"; a warning titled
// "確認", after which the program ends (FatalExit), so nothing after a fatal one is shown.
void ShowRefusals(ui::Host& host, const Refusals& refusals);

}  // namespace mivalo
