// Test helper: switches the process to a locale whose decimal point is ',' for its lifetime,
// generating one with localedef into a private folder when the system has none installed.
#pragma once

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tmpEnv.h"

class CommaLocale {
 public:
  CommaLocale() {
    const char* old = std::setlocale(LC_ALL, nullptr);
    _old = old ? old : "C";
    if (try_names()) return;
    // No such locale installed: build de_DE from the system's locale sources (package
    // "locales") where only this process looks for it.
    _dir = make_tmpDir("ulk_locale");
    if (_dir.empty()) return;
    std::string cmd =
        "localedef -i de_DE -f UTF-8 '" + (_dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(_dir / "de_DE.UTF-8")) return;
    const char* lp = std::getenv("LOCPATH");
    _hadLocPath = lp != nullptr;
    if (lp) _oldLocPath = lp;
    setenv("LOCPATH", _dir.c_str(), 1);
    try_names();
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, _old.c_str());
    if (!_dir.empty()) {
      if (_hadLocPath)
        setenv("LOCPATH", _oldLocPath.c_str(), 1);
      else
        unsetenv("LOCPATH");
      std::filesystem::remove_all(_dir);
    }
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // The locale set, or null when none with ',' could be had.
  const char* name() const { return _name.empty() ? nullptr : _name.c_str(); }

 private:
  int try_names() {
    for (const char* n : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "de_DE"}) {
      if (!std::setlocale(LC_ALL, n)) continue;
      if (std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
        _name = n;
        return 1;
      }
      std::setlocale(LC_ALL, _old.c_str());
    }
    return 0;
  }

  std::string _old, _name, _oldLocPath;
  std::filesystem::path _dir;
  bool _hadLocPath = false;
};
