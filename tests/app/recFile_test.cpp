// The record file's header: date, "OS" and "USERNAME"; Linux leaves the last two unset as a
// rule, and an unset one is printed as an empty text.
#include "app/recFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets (or, with null, unsets) an environment variable for a scope.
struct EnvVar {
  const char* name;
  std::optional<std::string> old;
  EnvVar(const char* n, const char* v) : name(n) {
    if (const char* o = std::getenv(n)) old = o;
    if (v)
      setenv(n, v, 1);
    else
      unsetenv(n);
  }
  ~EnvVar() {
    if (old)
      setenv(name, old->c_str(), 1);
    else
      unsetenv(name);
  }
};

}  // namespace

TEST(recFile, headerPrintsUnsetVariablesAsEmpty) {
  struct Case {
    const char* os;
    const char* user;
    const char* tail;
  } cases[] = {
      {nullptr, nullptr, "\r\n//OS= \r\n//USER= \r\n"},
      {"Linux", nullptr, "\r\n//OS= Linux\r\n//USER= \r\n"},
      {nullptr, "ann", "\r\n//OS= \r\n//USER= ann\r\n"},
      {"Linux", "ann", "\r\n//OS= Linux\r\n//USER= ann\r\n"},
  };
  for (const Case& c : cases) {
    EnvVar os("OS", c.os), user("USERNAME", c.user);
    char out[400];
    std::string h = str_recHeader(out, sizeof out);
    ASSERT_GE(h.size(), std::string(c.tail).size());
    EXPECT_EQ(h.substr(0, 2), "//");
    EXPECT_EQ(h.substr(h.size() - std::string(c.tail).size()), c.tail);
    EXPECT_EQ(h.find('\n'), h.find("\r\n//OS") + 1) << "the date is one line";
  }
}
