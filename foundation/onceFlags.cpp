// The store of the once-per-run flags: one bit each, cleared together.
#include "foundation/onceFlags.h"

#include <bitset>
#include <cstddef>

namespace {
std::bitset<static_cast<std::size_t>(OnceFlag::COUNT)> given;
}  // namespace

bool once(OnceFlag flag) {
  const auto i = static_cast<std::size_t>(flag);
  if (given.test(i)) return false;
  given.set(i);
  return true;
}

void clr_onceFlags() { given.reset(); }
