// The list mode of the member result reports (Model::_lisMode), set by the fourth word of a
// 'list members ...' statement or by the List menu before the report.
#pragma once

#include <cstdint>

enum LisMode : int32_t {
  LIS_DETAIL = 3,   // every station of every member
  LIS_MAXUC = 12,   // only the position of each member's largest unity check
  LIS_VERIFY = 26,  // unity-check report: as detail, for checking by hand
};
