#include "course/scenery/TestCurve.h"

namespace gv {

CurveShading& CurveShading::Current() {
  // Flat until a TestCurve runs: the course is authored and checked unbent.
  static CurveShading current;
  return current;
}

}  // namespace gv
