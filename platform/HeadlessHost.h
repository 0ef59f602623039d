// The host of tests and batch runs: no frame, boxes not shown, no sound, a steady clock.
#pragma once
#include <chrono>

#include "platform/Host.h"

class HeadlessHost : public Host {
 public:
  HeadlessHost();
  int box(const char* text, const char* caption, int style, bool owned) override;
  long long clock_ms() override;
  void sleep_ms(long long ms) override;

 private:
  std::chrono::steady_clock::time_point _start;
};
