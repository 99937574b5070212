#pragma once

#include "engine/shared.h"

namespace ui {
class Host;
}

namespace mivalo {

// Reads AppDir + "map.dat" into RecCount, RecSec, RecDate.
void LoadRecords(Shared& s, ui::Host& host);
// Counts a solve of (CurProblem, CurUnit) and rewrites map.dat.
void SaveRecord(Shared& s, ui::Host& host);

}  // namespace mivalo
