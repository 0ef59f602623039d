// The parameters of one input statement: name, value text, the value as a real and a used
// flag, so that handlers take what they need and whatever no handler took is reported.
#pragma once

#include <cstdint>

constexpr int PARSTK_RECS = 64;  // records held; the last is never filled
constexpr int PARSTK_MAX = 63;   // parameters a statement may have
constexpr int PARTXT_LEN = 32;   // name and value text, counting the terminating zero

struct parRec {
  char sNme[PARTXT_LEN];  // empty for a positional parameter
  char sVal[PARTXT_LEN];
  long double rVal;  // UNDEF_REAL when the text is no number
  int32_t used;
};

class paramStack {
 public:
  paramStack();

  // all: every record, not only those in use.
  void clear(int all = 0);
  int get_numPar() const { return _numPar; }
  int chk_size();

  // The parser fills the next record's fields, then commits them with push.
  char* nxt_sNme();
  char* nxt_sVal();
  int push();

  // Indexes are 0-based. find marks the parameter it returns used.
  int find(const char* name, int required, int n, int withCase);
  char* get_sVal(int i);
  const char* get_sNme(int i) const;
  char* get_sValByNme(const char* name, int required, int n);
  // The real divided by factor, in the system's units; rules are RULE_POS / RULE_NOTNEG.
  int get_rVal(int i, int report, int rules, long double factor, long double* out);
  int get_rValByNme(const char* name, int report, int rules, long double factor, long double* out,
                    int withCase);

  int need_min(int n, const char* txt);
  void set_used(int i, int j);
  int has_unused() const;
  // Warns each parameter no handler took; the number of them.
  int chk_unused();

 private:
  int32_t _numPar;
  parRec _parRec[PARSTK_RECS];
};

// A stack in myHeap memory; del_paramStack returns null for the caller to store.
paramStack* new_paramStack();
paramStack* del_paramStack(paramStack* p);
