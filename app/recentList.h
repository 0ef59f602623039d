// The recent-file list of the File menu: up to ten names, newest first, each shown as
// "&N name" with the command id 142 + N, so the ten handlers always address the same places.
#pragma once

#include <string>
#include <vector>

// File-menu positions: the fixed items, the separator, then the entries.
constexpr int RECENT_SEP_POS = 7;
constexpr int RECENT_FIRST_POS = 8;
constexpr int RECENT_MAX_ENTRIES = 10;

class recentList {
 public:
  // The name of a closed document goes to the top unless it is empty, begins with a blank,
  // or names an output or help file (".o", "help" anywhere). 1 when it was listed.
  int reg(const char* name);
  // The name to the top; a listed name moves there, a full list drops its oldest.
  void add(const char* name);
  // Removes the entry of that name, when there is one.
  void del(const char* name);
  void remove_at(int i);
  // The entry (0 to 9) whose name equals name exactly; -1 when none.
  int find(const char* name) const;
  int size() const { return static_cast<int>(_names.size()); }
  const std::string& name(int i) const { return _names[static_cast<size_t>(i)]; }
  // "&N name", N the entry's number.
  std::string text(int i) const;
  static int id(int i);
  // Entries as stored in the settings ("&N name"); at most ten are taken. The text after
  // the first three characters is the name, as a chosen entry takes it.
  void load(const std::vector<std::string>& texts);
  std::vector<std::string> texts() const;

 private:
  std::vector<std::string> _names;
};
