// Test helper: another table in one of the start-up hooks for the life of a scope, and the table
// install_all put there back afterwards, so a test that fakes a library or does without it
// leaves the wiring of the next test as the program has it.
#pragma once

#include "foundation/Global.h"

template <class T, void (*Set)(const T*), const T& (*Get)()>
class HookSwap {
 public:
  // Null: the empty table, as before the library is installed.
  explicit HookSwap(const T* with) : _saved(&Get()) { Set(with); }
  ~HookSwap() { Set(_saved); }
  HookSwap(const HookSwap&) = delete;
  HookSwap& operator=(const HookSwap&) = delete;

 private:
  const T* _saved;
};

// The foundation on its own: a test's stand-in model is reached through no model layer, whose
// ways back (ModelHooks) would take it for a real one.
struct NoModelLayer {
  ModelHooks installed = modelHooks;
  NoModelLayer() { modelHooks = ModelHooks{}; }
  ~NoModelLayer() { modelHooks = installed; }
  NoModelLayer(const NoModelLayer&) = delete;
  NoModelLayer& operator=(const NoModelLayer&) = delete;
};
