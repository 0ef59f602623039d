// The table of the native List statements.
#include "formats/ulkLisStm.h"

#include "foundation/desk/frmCmd.h"
#include "model/ulkCmd.h"

namespace {

using namespace ulkCmd;

// 'list members ...' takes its list mode from a fourth word (scan_cmdUlk.cpp).
const UlkLisStm stms[] = {
    {LISJOI,
     {LIST, JOINTS},
     lisSel::NONE,
     "List Joint Coordinates",
     lis_calls<&UlkLisHooks::lis_joi, CM_LISTJOICOORD>},
    {LISJOIDIS,
     {LIST, JOINTS, DISPLACEMENTS},
     lisSel::JOINTS,
     "List Joint Displacements",
     lis_calls<&UlkLisHooks::lis_joiDis>},
    {LISMAT, {LIST, MATERIALS}, lisSel::NONE, "List Materials", lis_calls<&UlkLisHooks::lis_mat>},
    {LISMEMFOR,
     {LIST, MEMBERS, FORCES},
     lisSel::MEMBERS,
     "List Member Forces",
     lis_calls<&UlkLisHooks::lis_memFor>},
    {LISMEMSTF,
     {LIST, MEMBERS, STIFFNESS},
     lisSel::MEMBERS,
     "List Member Stiffness",
     lis_calls<&UlkLisHooks::lis_memStf>},
    {LISMEMSTR,
     {LIST, MEMBERS, STRESS},
     lisSel::MEMBERS,
     "List Member Stress",
     lis_calls<&UlkLisHooks::lis_memStr>},
    {LISMEMUC,
     {LIST, MEMBERS, UC},
     lisSel::MEMBERS,
     "List Member UC",
     lis_calls<&UlkLisHooks::lis_mem_UC>},
    {LISLOA,
     {LIST, LOADINGS, DETAIL},
     lisSel::NONE,
     "List Loadings",
     lis_calls<&UlkLisHooks::lis_loa, 1>},
    {LISSEC,
     {LIST, SECTIONS},
     lisSel::NONE,
     "List Sections",
     lis_calls<&UlkLisHooks::lis_secPro, nullptr>},
    {LISSUPREA,
     {LIST, SUPPORT, REACTIONS},
     lisSel::JOINTS,
     "List Support Reactions",
     lis_calls<&UlkLisHooks::lis_supRea>},
};

}  // namespace

// The span views the file's static array without copying it, so it and pointers to its rows stay
// valid until the program ends; rows come in table order.
std::span<const UlkLisStm> ulk_lisStms() { return stms; }

// Linear search by command id, giving a pointer into the table that the caller must not free.
// LISJOIDIS, for instance, stops at the second row, the one that needs a joint selection.
const UlkLisStm* find_lisStm(int id) {
  // Bound by reference because the row's address is returned; a by-value copy would leave that
  // pointer dangling.
  for (const UlkLisStm& s : stms)
    if (s.id == id) return &s;
  // Null means the id has no row here, so callers must test the result before using it.
  return nullptr;
}
