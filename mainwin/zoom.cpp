/*
 * Adds a separator and three size items to the display menu; a click passes the host's current
 * zoom through that item's function and sets the result.
 */
#include "ui/zoom.h"
#include "mainwin/frmmain.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

void FrmMain::AddZoomItems() {
  // A second call adds nothing; Offered in keys.cpp tests this same pointer before it allows the
  // size keys.
  if (mnuZoomIn != nullptr) return;
  auto& line = Add<ui::MenuItem>("mnuZoomLine");
  line.SetCaption("-");
  line.SetParent("mnuDisplay");
  struct Row {
    ui::MenuItem** item;
    const char* name;
    ui::Msg caption;
    double (*next)(double);
  };
  const Row rows[] = {
      {&mnuZoomIn, "mnuZoomIn", ui::Msg::MenuZoomIn, ui::ZoomIn},
      {&mnuZoomOut, "mnuZoomOut", ui::Msg::MenuZoomOut, ui::ZoomOut},
      {&mnuZoomReset, "mnuZoomReset", ui::Msg::MenuZoomReset, [](double) { return 1.0; }},
  };
  for (const Row& r : rows) {
    *r.item = &Add<ui::MenuItem>(r.name);
    (*r.item)->SetCaption(ui::Text(r.caption));
    (*r.item)->SetParent("mnuDisplay");
    (*r.item)->onClick = [this, next = r.next] { host().SetZoom(next(host().Zoom())); };
  }
}

}  // namespace mivalo
