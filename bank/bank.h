#pragma once

#include <string>

#include "engine/shared.h"

namespace ui {
class Host;
}

namespace mivalo {

// True when a file of that full path exists; otherwise reports why and returns false.
bool FileExists(ui::Host& host, const std::string& path);

// Fills UnitName and Problem from AppDir + "ques.dat".
bool LoadQuestions(Shared& s, ui::Host& host);

}  // namespace mivalo
