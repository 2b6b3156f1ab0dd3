// The list of Tolvane_2's screen exports the host may open by name.
#include "frame/common/Export.h"
#include "frame/common/ScreenExports.h"

PRAXO_EXPORT int PraxoScreenExports(char* buffer, int size) { return praxo::ListScreenExports(buffer, size); }
