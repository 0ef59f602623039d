// A host for tests: answers boxes from a script, records what was shown, played and pumped,
// and can run on a clock the test moves.
#pragma once
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/HeadlessHost.h"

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
  bool frame = false;        // pretend a frame exists
  bool fastSleep = true;     // tests don't really wait
  int soundResult = 0;       // what play_sound answers (1: playing started)
  long long fakeClock = -1;  // >= 0: clock_ms returns it and sleeps advance it
  long long slept = 0;       // milliseconds asked to sleep
  int pumped = 0;            // calls of pump_msgs
  int stopped = 0;           // calls of stop_sound
  // Dialogs: each run is recorded by id; fillDialog, when set, edits the record and answers,
  // else dialogAnswers is popped (empty gives Cancel, as a desktop-less run does).
  std::vector<int> dialogs;
  std::deque<int> dialogAnswers;
  std::function<int(dlgReq& req)> fillDialog;
  std::deque<std::string> fileNames;  // file dialog answers; empty or none is Cancel
  std::vector<std::string> fileStarts;
  std::deque<FontDesc> fonts;  // font dialog answers; none left is Cancel

  bool has_frame() override { return frame; }
  void pump_msgs() override { ++pumped; }
  int box(const char* text, const char* caption, int style, bool owned) override {
    shown.push_back({text ? text : "", caption ? caption : "", style, owned});
    if (answers.empty()) return boxAns::NONE;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  int run_dialog(dlgReq& req) override {
    dialogs.push_back(req.dlg_id());
    if (fillDialog) return fillDialog(req);
    if (dialogAnswers.empty()) return boxAns::CANCEL;
    int a = dialogAnswers.front();
    dialogAnswers.pop_front();
    return a;
  }
  int ask_fileName(bool, const char* start, char* out, int outLen) override {
    fileStarts.emplace_back(start ? start : "");
    if (fileNames.empty() || !out || outLen < 1) return 0;
    std::string n = fileNames.front();
    fileNames.pop_front();
    if (n.empty() || n.size() >= static_cast<size_t>(outLen)) return 0;
    std::snprintf(out, static_cast<size_t>(outLen), "%s", n.c_str());
    return 1;
  }
  int ask_font(FontDesc* f) override {
    if (fonts.empty() || !f) return 0;
    *f = fonts.front();
    fonts.pop_front();
    return 1;
  }
  int play_sound(const char* path) override {
    sounds.emplace_back(path ? path : "");
    return soundResult;
  }
  void stop_sound() override { ++stopped; }
  long long clock_ms() override { return fakeClock >= 0 ? fakeClock : HeadlessHost::clock_ms(); }
  void sleep_ms(long long ms) override {
    slept += ms;
    if (fakeClock >= 0 && ms > 0) fakeClock += ms;
    if (fakeClock < 0 && !fastSleep) HeadlessHost::sleep_ms(ms);
  }
};

// Installs a scripted host for the life of a test scope.
class ScopedHost {
 public:
  explicit ScopedHost(Host& h) { set_host(&h); }
  ~ScopedHost() { set_host(nullptr); }
  ScopedHost(const ScopedHost&) = delete;
  ScopedHost& operator=(const ScopedHost&) = delete;
};
