#include "model/notTaken.h"

#include "foundation/Global.h"
#include "foundation/Message.h"

void notTaken::count(const std::string& head, const std::string& tail, int iLin, int iCol,
                     bool lost) {
  // The count's place in the words is marked by a byte no text holds.
  const auto [at, isNew] = _at.try_emplace(head + '\0' + tail, _kinds.size());
  if (!isNew) {
    ++_kinds[at->second].n;
    return;
  }
  _kinds.push_back({head, tail, 1, iLin, iCol, lost});
}

void notTaken::report() {
  for (const Kind& k : _kinds) {
    Msg.set_iLin(k.iLin);
    Msg.set_iCol(k.iCol);
    Msg.warn((k.head + std::to_string(k.n) + k.tail).c_str());
    if (k.lost) set_exitFlag(EXIT_CARD);
  }
  clear();
}
