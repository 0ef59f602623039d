// A host for tests: answers boxes from a script and records what was shown.
#pragma once
#include "platform/HeadlessHost.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedHost : public HeadlessHost {
public:
  struct Shown {
    std::string text, caption;
    int style;
    bool owned;
  };
  std::deque<int> answers;  // popped per box; empty gives 0 (not shown)
  std::vector<Shown> shown;
  std::vector<std::string> sounds;
  bool frame = false;       // pretend a frame exists
  bool fastSleep = true;    // tests don't really wait

  bool has_frame() override { return frame; }
  int box(const char* text, const char* caption, int style, bool owned) override {
    shown.push_back({text ? text : "", caption ? caption : "", style, owned});
    if (answers.empty()) return BOX_NONE;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  int play_sound(const char* path) override {
    sounds.emplace_back(path ? path : "");
    return 0;
  }
  void sleep_ms(long long ms) override {
    slept += ms;
    if (!fastSleep) HeadlessHost::sleep_ms(ms);
  }
  long long slept = 0;
};

// Installs a scripted host for the life of a test scope.
class ScopedHost {
public:
  explicit ScopedHost(Host& h) { set_host(&h); }
  ~ScopedHost() { set_host(nullptr); }
  ScopedHost(const ScopedHost&) = delete;
  ScopedHost& operator=(const ScopedHost&) = delete;
};
