// The recent-file list kept as names; texts and ids are made from the places, so renumbering
// after an insertion or removal cannot leave a digit or id behind.
#include "app/recentList.h"

#include <cstring>

#include "foundation/desk/frmCmd.h"

int recentList::reg(const char* name) {
  // The match is on any part of the name and is case-sensitive, so "deck.old" is refused too, for
  // its ".o".
  if (!name || !*name || name[0] == ' ' || std::strstr(name, ".o") || std::strstr(name, "help"))
    return 0;
  add(name);
  return 1;
}

void recentList::add(const char* name) {
  if (!name || !*name) return;
  int i = find(name);
  if (i == 0) return;
  // Taking out the old place first leaves nine of ten, so moving a name within a full list drops
  // no other entry.
  if (i > 0) remove_at(i);
  if (size() >= RECENT_MAX_ENTRIES) _names.pop_back();
  _names.insert(_names.begin(), name);
}

void recentList::del(const char* name) {
  int i = find(name);
  if (i >= 0) remove_at(i);
}

void recentList::remove_at(int i) {
  if (i >= 0 && i < size()) _names.erase(_names.begin() + i);
}

int recentList::find(const char* name) const {
  if (!name) return -1;
  for (int i = 0; i < size(); ++i)
    if (_names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string recentList::text(int i) const {
  std::string t = "&0 ";
  // One character holds the number, so i must stay within 0 to 9: 3 gives "&3 name".
  t[1] = static_cast<char>('0' + i);
  return t.append(name(i));
}

int recentList::id(int i) { return CM_FILERECENT + i; }

void recentList::load(const std::vector<std::string>& texts) {
  _names.clear();
  for (const std::string& t : texts) {
    if (size() >= RECENT_MAX_ENTRIES) break;
    // "&3 a.i" gives "a.i"; the length test keeps substr from throwing on a shorter text.
    std::string n = t.size() > 3 ? t.substr(3) : std::string();
    // Appending keeps the stored order, newest first, where add would reverse it; of duplicates
    // the first stays.
    if (!n.empty() && find(n.c_str()) < 0) _names.push_back(n);
  }
}

std::vector<std::string> recentList::texts() const {
  std::vector<std::string> out;
  for (int i = 0; i < size(); ++i) out.push_back(text(i));
  return out;
}
