// The statement parameter stack: filled word by word by the statement parsers, read by the
// handlers by position or name, and checked at the end for parameters nobody took.
#include "foundation/paramStack.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/fmtC.h"
#include "foundation/myHeap.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"

namespace {

void rep_invalid(parRec& r) {
  if (r.sNme[0]) {
    snprintf(msgBuf, MSGBUF_LEN, "Invalid real for {%s}", r.sNme);
  } else {
    strUpr(r.sVal);
    snprintf(msgBuf, MSGBUF_LEN, "Invalid real {%s}", r.sVal);
  }
  Msg.warn();
  // The caller's default stands where the file gave a value: not the file's model.
  set_exitFlag(EXIT_CARD);
}

}  // namespace

paramStack::paramStack() : _numPar(0) { clear(1); }

void paramStack::clear(int all) {
  int n = all ? PARSTK_RECS : _numPar;
  if (n > PARSTK_RECS) n = PARSTK_RECS;
  for (int i = 0; i < n; ++i) {
    parRec& r = _parRec[i];
    r.sNme[0] = 0;
    r.sVal[0] = 0;
    r.rVal = 0.0L;
    r.used = 0;
  }
  _numPar = 0;
}

int paramStack::chk_size() {
  if (_numPar < PARSTK_MAX) return 1;
  Msg.bugf("increase paramStack( %d)", PARSTK_RECS);
  return 0;
}

char* paramStack::nxt_sNme() { return chk_size() ? _parRec[_numPar].sNme : nullptr; }

char* paramStack::nxt_sVal() { return chk_size() ? _parRec[_numPar].sVal : nullptr; }

int paramStack::push() {
  if (!chk_size()) {
    Msg.bug("increase paramStack( size)");
    return 0;
  }
  parRec& r = _parRec[_numPar];
  r.sNme[PARTXT_LEN - 1] = 0;
  r.sVal[PARTXT_LEN - 1] = 0;
  long double v = 0.0L;
  // "nan" and "inf" parse as numbers, but no input value may be either; nor may a value
  // beyond what the reports and the solver carry (1e400 would list as inf and solve to 0).
  if (cnv_real(r.sVal, &v, 1.0L, 0, RULE_NONE) && std::isfinite(v) && std::fabs(v) <= BIG_VAL)
    r.rVal = v;
  else
    r.rVal = UNDEF_REAL;
  r.used = 0;
  ++_numPar;
  return 1;
}

int paramStack::find(const char* name, int required, int n, int withCase) {
  if (!name) return -1;
  if (n <= 0) n = PARTXT_LEN;
  for (int i = 0; i < _numPar; ++i) {
    parRec& r = _parRec[i];
    if (r.used) continue;
    int diff =
        withCase ? std::strncmp(r.sNme, name, static_cast<size_t>(n)) : mystrnicmp(r.sNme, name, n);
    if (diff) continue;
    r.used = 1;
    return i;
  }
  if (required == 1) {
    Msg.warnf("Missing required parameter {%s}", name);
  }
  return -1;
}

char* paramStack::get_sVal(int i) {
  if (i < 0 || i >= _numPar) return nullptr;
  _parRec[i].used = 1;
  return _parRec[i].sVal;
}

const char* paramStack::get_sNme(int i) const {
  if (i < 0 || i >= _numPar) return nullptr;
  return _parRec[i].sNme;
}

char* paramStack::get_sValByNme(const char* name, int required, int n) {
  int i = find(name, required, n, 0);
  return i < 0 ? nullptr : _parRec[i].sVal;
}

int paramStack::get_rVal(int i, int report, int rules, long double factor, long double* out) {
  if (i < 0 || i >= _numPar) {
    if (report == 1) {
      Msg.errf("Missing param number %d", i + 1);
    }
    return 0;
  }
  parRec& r = _parRec[i];
  r.used = 1;
  long double v = r.rVal;
  // A text that is no number is never a value, whatever the caller wants reported, and the
  // output keeps what it held: the caller's default stands, not a marker taken for a number.
  if (v == UNDEF_REAL) {
    if (report == 1) rep_invalid(r);
    return 0;
  }
  v /= chk_div(factor);
  // A positive value the division guard would take for zero, or one scaled out of range.
  if (std::fabs(v) > BIG_VAL || ((rules & RULE_POS) && v > 0.0L && v <= ZERO_TOL)) {
    rep_invalid(r);
    return 0;
  }
  if ((rules & RULE_POS) && v <= 0.0L) {
    Msg.warnf("Value [%f] for {%s} must be > 0", sgl_prec(v), r.sNme);
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  if ((rules & RULE_NOTNEG) && v < 0.0L) {
    Msg.warnf("Value [%f] for {%s} must be >= 0", sgl_prec(v), r.sNme);
    set_exitFlag(EXIT_CARD);
    return 0;
  }
  if (out) *out = v;
  return 1;
}

int paramStack::get_rValByNme(const char* name, int report, int rules, long double factor,
                              long double* out, int withCase) {
  // Three letters decide, so 'thi', 'thick' and 'thickness' all name the same parameter.
  int i = find(name, 0, 3, withCase);
  if (i < 0) return 0;
  return get_rVal(i, report, rules, factor, out);
}

int paramStack::need_min(int n, const char* txt) {
  if (_numPar >= n) return 1;
  Msg.warnf("Need minimal %d %s", n, txt ? txt : "");
  return 0;
}

void paramStack::set_used(int i, int j) {
  if (i < 0 || i >= _numPar || j < 0 || j >= _numPar) {
    Msg.bugf("paramStack::set_used( %d,%d): _numPar= %d", i, j, _numPar);
    return;
  }
  if (j == 0) j = i;
  for (int k = i; k <= j; ++k) _parRec[k].used = 1;
}

int paramStack::has_unused() const {
  for (int i = 0; i < _numPar; ++i)
    if (!_parRec[i].used) return 1;
  return 0;
}

int paramStack::chk_unused() {
  int n = 0;
  for (int i = 0; i < _numPar; ++i) {
    const parRec& r = _parRec[i];
    if (r.used) continue;
    Msg.warnf("Param {%s= %s} not used", r.sNme, r.sVal);
    ++n;
  }
  return n;
}

paramStack* new_paramStack() {
  void* blk = myHeap::malloc(static_cast<long>(sizeof(paramStack)));
  if (!blk) return nullptr;
  return ::new (blk) paramStack();
}

paramStack* del_paramStack(paramStack* p) {
  if (!p) return nullptr;
  p->~paramStack();
  myHeap::free(p);
  return nullptr;
}
