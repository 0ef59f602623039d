// What the readers do not take (cards, records and lines of kinds the model has no place for),
// counted over a scan and said once per kind with the count, at the first of them, when the
// scan ends (Model::end_scan): one warning per kind however many there are, and exit 4 where
// the model lacks what they held.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class notTaken {
 public:
  // One more of the kind said as head, the count, tail (no format: the words may come from the
  // file), first met at line iLin and column iCol; lost: the model lacks what it held, else the
  // warning is a note of a setting.
  void count(const std::string& head, const std::string& tail, int iLin, int iCol = 0,
             bool lost = true);
  // The warnings, each at the first line of its kind, in the order the kinds were first met;
  // the count starts again.
  void report();
  void clear() {
    _kinds.clear();
    _at.clear();
  }

 private:
  struct Kind {
    std::string head, tail;
    int n, iLin, iCol;
    bool lost;
  };
  std::vector<Kind> _kinds;  // in the order first met
  // Each kind's place by its words: a file can name as many kinds as it has lines.
  std::unordered_map<std::string, size_t> _at;
};
