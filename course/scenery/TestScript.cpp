/*
 * Logs a line and refills colorsArray from the five colour fields every frame.
 */
#include "course/scenery/TestScript.h"

#include "core/log/DevLog.h"

namespace gv {

void TestScript::OnFrame() {
  DevLog::Write("Update");
  colorsArray = {blank, c1, c2, c3, blank2};
}

}  // namespace gv
