// Test helper: installs a scripted host (bug reports then skip their second's wait and boxes
// are recorded) and reads what the message log received since it was made.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "platform/ScriptedHost.h"

struct Watch {
  ScriptedHost sh;
  ScopedHost scope{sh};
  int nErr0 = Msg.get_nErr();
  int nBug0 = Msg.get_nBug();
  ~Watch() { clr_exitFlags(); }
  int newErrs() const { return Msg.get_nErr() - nErr0; }
  int newBugs() const { return Msg.get_nBug() - nBug0; }
  // The last line written to the message log.
  static std::string lastLog() {
    int n = Msg.get_numLin();
    const char* s = n > 0 ? Msg.get_line(n - 1) : nullptr;
    return s ? s : "";
  }
  // Whether the last log line holds part; the line is shown when not.
  static ::testing::AssertionResult logged(const char* part) {
    std::string l = lastLog();
    if (l.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "last log line {" << l << "} lacks {" << part << "}";
  }
};

// The message log's lines from line from on.
inline std::vector<std::string> logSince(int from) {
  std::vector<std::string> out;
  for (int i = from; i < Msg.get_numLin(); ++i) out.emplace_back(Msg.get_line(i));
  return out;
}

// How many of lines hold part.
inline int countIn(const std::vector<std::string>& lines, const std::string& part) {
  int n = 0;
  for (const std::string& l : lines)
    if (l.find(part) != std::string::npos) ++n;
  return n;
}

// How many lines of the message log hold part.
inline int logCount(const std::string& part) { return countIn(logSince(0), part); }

// Whether any line of the message log holds txt.
inline bool logHas(const std::string& txt) {
  for (int i = 0; i < Msg.get_numLin(); ++i)
    if (std::strstr(Msg.get_line(i), txt.c_str())) return true;
  return false;
}
