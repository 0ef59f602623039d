// The List reports in one table, in List-menu order: each row gives the menu its item and the
// List dispatcher its report, and the rows that the native List statements and the card
// readers' OPTIONS reach fill the statement executor's hooks. A new report is a row here.
#pragma once

#include <type_traits>

#include "app/frmEnabler.h"
#include "formats/ulkLisHooks.h"
#include "foundation/desk/frmCmd.h"
#include "model/Model.h"
#include "model/lisMode.h"

// A report writer of Model as a plain function of the hooks' shape: (Model*, its arguments).
template <auto W>
struct lisFwd;
template <class R, class... A, R (Model::*W)(A...)>
struct lisFwd<W> {
  static R call(Model* m, A... a) { return (m->*W)(a...); }
};

// The dispatcher's call of a writer: an int argument is the row's; a file name is none, so
// the report goes to the output.
template <auto W>
void lis_writes(Model* m, [[maybe_unused]] int arg) {
  using F = decltype(W);
  if constexpr (std::is_invocable_v<F, Model*, int>)
    (m->*W)(arg);
  else if constexpr (std::is_invocable_v<F, Model*, const char*>)
    (m->*W)(nullptr);
  else
    (m->*W)();
}

// Puts writer W into hook H; a hook of another shape than W does not compile.
template <auto H, auto W>
constexpr void lis_fills(UlkLisHooks& h) {
  h.*H = &lisFwd<W>::call;
}

struct ListRep {
  int id;            // the menu id (CM_LIST*)
  const char* menu;  // its submenu, "&List/&Joint"
  const char* text;
  const char* hint;  // the status bar's text, "" for none
  int ce = CE_NONE;  // the frame's enabler (CmdEnabler)
  int mode = 0;      // the list mode (LIS_*) the menu sets before the report; 0: none
  void (*run)(Model* m, int arg) = nullptr;  // null: no report yet, the item stays greyed
  int arg = 0;                               // the writer's argument
  const char* name = "";                     // the report writer, for the tests
  bool greyed = false;                       // a report the menu does not offer
  const char* stm = nullptr;  // the List statement that writes the same report, null: none
  void (*hook)(UlkLisHooks& h) = nullptr;  // the hook this row's writer fills
};

inline constexpr ListRep listReps[] = {
    {.id = CM_LISTJOICOORD,
     .menu = "&List/&Joint",
     .text = "&Coordinates",
     .hint = "List joint coordinates",
     .ce = CE_MODEL,
     .run = lis_writes<&Model::lis_joi>,
     .arg = CM_LISTJOICOORD,
     .name = "lis_joi",
     .stm = "list joints",
     .hook = lis_fills<&UlkLisHooks::lis_joi, &Model::lis_joi>},
    {.id = CM_LISTJOIFIX,
     .menu = "&List/&Joint",
     .text = "F&ixities",
     .hint = "List joint fixities",
     .ce = CE_MODEL,
     .run = lis_writes<&Model::lis_joi>,
     .arg = CM_LISTJOIFIX,
     .name = "lis_joi"},
    {.id = CM_LISTJOIFREE,
     .menu = "&List/&Joint",
     .text = "F&ree",
     .hint = "",
     .ce = CE_MODEL,
     .run = lis_writes<&Model::lis_joi>,
     .arg = CM_LISTJOIFREE,
     .name = "lis_joi"},
    {.id = CM_LISTJOILOA,
     .menu = "&List/&Joint",
     .text = "&Loads",
     .hint = "List joint loads (per joint)",
     .ce = CE_MODEL,
     .run = lis_writes<&Model::lis_joiLoa>,
     .name = "lis_joiLoa"},
    {.id = CM_LISTJOIDIS,
     .menu = "&List/&Joint",
     .text = "&Displacements",
     .hint = "List joint displacements",
     .ce = CE_RESULTS,
     .run = lis_writes<&Model::lis_joiDis>,
     .name = "lis_joiDis",
     .stm = "list joints displacements",
     .hook = lis_fills<&UlkLisHooks::lis_joiDis, &Model::lis_joiDis>},
    {.id = CM_LISTJOIFOR,
     .menu = "&List/&Joint",
     .text = "&Forces",
     .hint = "List joint forces",
     .ce = CE_RESULTS,
     .run = lis_writes<&Model::lis_joiFor>,
     .name = "lis_joiFor"},
    {.id = CM_LISTSUPREA,
     .menu = "&List/&Joint",
     .text = "&Sup. Reaction",
     .hint = "List support reactions",
     .ce = CE_RESULTS,
     .run = lis_writes<&Model::lis_supRea>,
     .name = "lis_supRea",
     .stm = "list support reactions",
     .hook = lis_fills<&UlkLisHooks::lis_supRea, &Model::lis_supRea>},
    {.id = CM_LISTLOASUMMARY,
     .menu = "&List/L&oad",
     .text = "&Summary",
     .hint = "List load summary",
     .run = lis_writes<&Model::lis_loa>,
     .arg = 0,
     .name = "lis_loa"},
    {.id = CM_LISTLOADETAIL,
     .menu = "&List/L&oad",
     .text = "&Detail",
     .hint = "List load detailed",
     .run = lis_writes<&Model::lis_loa>,
     .arg = 1,
     .name = "lis_loa",
     .stm = "list loadings detail",
     .hook = lis_fills<&UlkLisHooks::lis_loa, &Model::lis_loa>},
    {.id = CM_LISTMAT,
     .menu = "&List",
     .text = "M&aterials",
     .hint = "List material properties",
     .ce = CE_MODEL,
     .run = lis_writes<&Model::lis_mat>,
     .name = "lis_mat",
     .stm = "list materials",
     .hook = lis_fills<&UlkLisHooks::lis_mat, &Model::lis_mat>},
    {.id = CM_LISTMEMINC,
     .menu = "&List/&Member",
     .text = "&Incidences",
     .hint = "List member incidences",
     .ce = CE_MODEL,
     .run = lis_writes<&Model::lis_mem>,
     .arg = CM_LISTMEMINC,
     .name = "lis_mem",
     .hook = lis_fills<&UlkLisHooks::lis_mem, &Model::lis_mem>},
    {.id = CM_LISTMEMOFS,
     .menu = "&List/&Member",
     .text = "&Offsets",
     .hint = "List member offsets",
     .ce = CE_MODEL,
     .run = lis_writes<&Model::lis_mem>,
     .arg = CM_LISTMEMOFS,
     .name = "lis_mem"},
    {.id = CM_LISTMEMREL,
     .menu = "&List/&Member",
     .text = "&Releases",
     .hint = "List member releases",
     .ce = CE_MODEL,
     .run = lis_writes<&Model::lis_mem>,
     .arg = CM_LISTMEMREL,
     .name = "lis_mem"},
    {.id = CM_LISTMEMLOA,
     .menu = "&List/&Member",
     .text = "&Loads",
     .hint = "List member loading",
     .ce = CE_MODEL,
     .run = lis_writes<&Model::lis_memLoa>,
     .name = "lis_memLoa"},
    {.id = CM_LISTMEMSTF,
     .menu = "&List/&Member",
     .text = "S&tiffness",
     .hint = "List member stiffness matrices (local & global)",
     .ce = CE_MEMSTF,
     .run = lis_writes<&Model::lis_memStf>,
     .name = "lis_memStf",
     .stm = "list members stiffness",
     .hook = lis_fills<&UlkLisHooks::lis_memStf, &Model::lis_memStf>},
    {.id = CM_LISTMEMANGLE,
     .menu = "&List/&Member",
     .text = "&Angle",
     .hint = "List angle between members (opt. project in plane)"},
    {.id = CM_LISTMEMTEMPLATE, .menu = "&List/&Member", .text = "&Template", .hint = ""},
    {.id = CM_LISTMEMDIS,
     .menu = "&List/&Member",
     .text = "&Displacements",
     .hint = "List member displacements",
     .run = lis_writes<&Model::lis_memDis>,
     .name = "lis_memDis",
     .greyed = true},
    {.id = CM_LISTMEMFORDET,
     .menu = "&List/&Member/&Forces",
     .text = "&Detail",
     .hint = "",
     .ce = CE_RESULTS,
     .mode = LIS_DETAIL,
     .run = lis_writes<&Model::lis_memFor>,
     .name = "lis_memFor",
     .stm = "list members forces detail",
     .hook = lis_fills<&UlkLisHooks::lis_memFor, &Model::lis_memFor>},
    {.id = CM_LISTMEMFORMAX,
     .menu = "&List/&Member/&Forces",
     .text = "m&ax UC",
     .hint = "",
     .ce = CE_RESULTS,
     .mode = LIS_MAXUC,
     .run = lis_writes<&Model::lis_memFor>,
     .name = "lis_memFor",
     .stm = "list members forces maxUC"},
    {.id = CM_LISTMEMSTRDET,
     .menu = "&List/&Member/&Stress",
     .text = "&Detail",
     .hint = "",
     .ce = CE_RESULTS,
     .mode = LIS_DETAIL,
     .run = lis_writes<&Model::lis_memStr>,
     .name = "lis_memStr",
     .stm = "list members stress detail",
     .hook = lis_fills<&UlkLisHooks::lis_memStr, &Model::lis_memStr>},
    {.id = CM_LISTMEMSTRMAX,
     .menu = "&List/&Member/&Stress",
     .text = "m&ax UC",
     .hint = "",
     .ce = CE_RESULTS,
     .mode = LIS_MAXUC,
     .run = lis_writes<&Model::lis_memStr>,
     .name = "lis_memStr",
     .stm = "list members stress maxUC"},
    {.id = CM_LISTMEMUCDET,
     .menu = "&List/&Member/&Unity Check",
     .text = "&Detail",
     .hint = "",
     .ce = CE_RESULTS,
     .mode = LIS_DETAIL,
     .run = lis_writes<&Model::lis_mem_UC>,
     .name = "lis_mem_UC",
     .stm = "list members UC detail",
     .hook = lis_fills<&UlkLisHooks::lis_mem_UC, &Model::lis_mem_UC>},
    {.id = CM_LISTMEMUCMAX,
     .menu = "&List/&Member/&Unity Check",
     .text = "m&ax ",
     .hint = "",
     .ce = CE_RESULTS,
     .mode = LIS_MAXUC,
     .run = lis_writes<&Model::lis_mem_UC>,
     .name = "lis_mem_UC",
     .stm = "list members UC maxUC"},
    {.id = CM_LISTMEMUCVERIFY,
     .menu = "&List/&Member/&Unity Check",
     .text = "&Verify",
     .hint = "",
     .ce = CE_RESULTS,
     .mode = LIS_VERIFY,
     .run = lis_writes<&Model::lis_mem_UC>,
     .name = "lis_mem_UC",
     .stm = "list members UC verify"},
    {.id = CM_LISTGRUPS,
     .menu = "&List",
     .text = "&Grups",
     .hint = "list grups with section and material refs",
     .ce = CE_GRUPS,
     .run = lis_writes<&Model::lis_grp>,
     .name = "lis_grp"},
    {.id = CM_LISTSECTIONS,
     .menu = "&List",
     .text = "&Sections",
     .hint = "List section properties and MTO",
     .ce = CE_MODEL,
     .run = lis_writes<&Model::lis_secPro>,
     .name = "lis_secPro",
     .stm = "list sections",
     .hook = lis_fills<&UlkLisHooks::lis_secPro, &Model::lis_secPro>},
    // lis_units is overloaded (a document of its own), so it is named by its type.
    {.id = CM_LISTUNITS,
     .menu = "&List",
     .text = "&Units",
     .hint = "List active units",
     .ce = CE_MODEL,
     .run = lis_writes<static_cast<void (Model::*)()>(&Model::lis_units)>,
     .name = "lis_units"},
};
