#include "gui/help/ProgramInfo.h"

// The build passes the project's version to this file alone, so a new
// version recompiles nothing else.
#ifndef ZELKOR_VERSION_MAJOR
#error "ZELKOR_VERSION_MAJOR is set by the build"
#endif
#ifndef ZELKOR_VERSION_MINOR
#error "ZELKOR_VERSION_MINOR is set by the build"
#endif

namespace zelkor {

ProgramVersion CurrentProgramVersion() { return {ZELKOR_VERSION_MAJOR, ZELKOR_VERSION_MINOR}; }

}  // namespace zelkor
