#pragma once

// map.dat as one whole file handed out or in (the web edition downloads and uploads it), in
// the form the disk holds it: code page 932, CR LF.

#include <cstddef>
#include <string>
#include <string_view>

#include "records/records.h"
#include "ui/cp932.h"

namespace ui {
class Host;
}

namespace mivalo {

// The bytes of dir + map.dat; the records in memory, as SaveRecord would write them, when
// there is no such file or it cannot be read.
ui::Converted MapFileBytes(const Records& s, const std::string& dir, ui::Host& host);

// Takes the bytes of a record file named `name` in place of the records. It is checked whole
// as the reader checks map.dat (code page 932, 90 lines, whole numbers); a bad file changes
// nothing and says why. A good one, once the student agrees, replaces map.dat and the
// records in memory. True when it did.
// A file over it (the cap of the reader of map.dat) is not taken: not even read.
inline constexpr std::size_t kMapFileCap = kMapLimits.maxBytes;
bool TakeMapFile(Records& s, const std::string& dir, ui::Host& host, const std::string& name,
                 std::string_view bytes);
// Says that the record file `name` is not taken, and why.
void RefuseMapFile(ui::Host& host, const std::string& name, const std::string& reason);

}  // namespace mivalo
