/*
 * Writes the report as a single line of JSON.
 */
#include "app/AutoplayReport.h"

#include "engine/core/Record.h"

namespace app {

std::string AutoplayReport::ToJsonLine() { return engine::ToJson(*this).dump(); }

}  // namespace app
