// The native List statements in one table: their words, the selection their name part makes
// and the hook (formats/ulkLisHooks.h) that runs their report. The word reader, the executor
// and the writer all read it, so a new List statement is its id (model/ulkCmd.h) and a row here.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "formats/ulkLisHooks.h"

// The selection a List statement's name part makes before its report.
enum class lisSel : int { NONE, JOINTS, MEMBERS };

struct UlkLisStm {
  int32_t id;        // ulkCmd::LIS*
  int32_t word[3];   // its command words by their one-word ids (ulkCmd::LIST, ...); 0: no more
  lisSel sel;        // the joint or member list its name part may give
  const char* what;  // the report, named in the error when its hook is empty
  int (*run)(const UlkLisHooks& h, Model* m);  // the report's result; -1: no report installed
};

// Calls hook H with the arguments Arg: 1 for a report without a result.
template <auto H, auto... Arg>
int lis_calls(const UlkLisHooks& h, Model* m) {
  const auto f = h.*H;
  if (!f) return -1;
  if constexpr (std::is_void_v<decltype(f(m, Arg...))>) {
    f(m, Arg...);
    return 1;
  } else {
    return f(m, Arg...);
  }
}

std::span<const UlkLisStm> ulk_lisStms();
// The List statement of a command id; null for any other id.
const UlkLisStm* find_lisStm(int id);
