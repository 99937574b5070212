/*
 * Turns the engine's list of refusals into message boxes, one per entry; an empty list shows
 * nothing.
 */
#include "dialogs/refusals.h"

#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

void ShowRefusals(ui::Host& host, const Refusals& refusals) {
  for (const Refusal& r : refusals) {
    switch (r.kind) {
      case Refusal::Kind::Refused:
        ui::InfoBox(host, r.Text());
        break;
      case Refusal::Kind::Caution:
        host.Beep();
        host.MsgBox(r.Text(), ui::BoxKind::Info, ui::Text(ui::Msg::TitleCaution));
        break;
      case Refusal::Kind::Fatal:
        host.MsgBox(r.Text(), ui::BoxKind::Warning, ui::Text(ui::Msg::TitleConfirm));
        // The box has to come first, since the program ends here.
        ui::FatalExit(host);
    }
  }
}

}  // namespace mivalo
