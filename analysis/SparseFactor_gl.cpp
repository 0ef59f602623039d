// The factor's own routines: automatic nested dissection, symbolic and numeric sparse Cholesky
// and the triangular solutions, after George and Liu, "Computer Solution of Large Sparse
// Positive Definite Systems" (GENND, FNDSEP, FNROOT, ROOTLS, SMBFCT, GSFCT, GSSLV).
#include <algorithm>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "analysis/SparseFactor.h"
#include "analysis/supFact.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/myMath.h"

namespace {
// The factor's entries as the kernels index them (1-based); a diagonal matrix has none, and its
// columns point at a spare entry rather than at nothing.
long double* lnz_of(genvec<long double>& lnz) {
  static long double noEntries[2];
  return lnz.at(0) ? lnz.at(0) : noEntries;
}
}  // namespace

namespace {

int resize_zero(genvec<int>& v, int n) {
  if (!v.resize(n)) return 0;
  v.set_values(0);
  return 1;
}

// One column's update of the column being computed: its remaining subscripts and entries.
struct colUpd {
  const int* s;
  int64_t len;
  const long double* L;
  long double ljk;
};

// Gathers the updates into temp. Columns of one joint (or any chain eliminated together) share
// their subscript run, so their updates go through temp in one pass: the long double loads and
// stores of temp are the factorization's main cost. Only the order of the sums differs.
void add_updates(colUpd* u, int nUpd, long double* T) {
  std::sort(u, u + nUpd, [](const colUpd& a, const colUpd& b) {
    return a.s != b.s ? a.s < b.s : a.len < b.len;
  });
  int g = 0;
  while (g < nUpd) {
    int e = g + 1;
    while (e < nUpd && u[e].s == u[g].s && u[e].len == u[g].len) ++e;
    const int* s = u[g].s;
    const int64_t len = u[g].len;
    int k = g;
    for (; k + 4 <= e; k += 4) {
      const long double *L0 = u[k].L, *L1 = u[k + 1].L, *L2 = u[k + 2].L, *L3 = u[k + 3].L;
      const long double a0 = u[k].ljk, a1 = u[k + 1].ljk, a2 = u[k + 2].ljk, a3 = u[k + 3].ljk;
      for (int64_t i = 0; i < len; ++i)
        T[s[i]] += (L0[i] * a0 + L1[i] * a1) + (L2[i] * a2 + L3[i] * a3);
    }
    for (; k + 2 <= e; k += 2) {
      const long double *L0 = u[k].L, *L1 = u[k + 1].L;
      const long double a0 = u[k].ljk, a1 = u[k + 1].ljk;
      for (int64_t i = 0; i < len; ++i) T[s[i]] += L0[i] * a0 + L1[i] * a1;
    }
    for (; k < e; ++k) {
      const long double* L0 = u[k].L;
      const long double a0 = u[k].ljk;
      for (int64_t i = 0; i < len; ++i) T[s[i]] += L0[i] * a0;
    }
    g = e;
  }
}

}  // namespace

int SparseFactor::step_progress(int k, int pct) {
  if (k % 100 != 0 || !prg_tick(0)) return 1;
  if (!go_on()) return 0;
  _watch->at(pct);
  return 1;
}

int SparseFactor::ini_perm(int n) {
  if (!_perm.resize(n) || !_invp.resize(n)) return 0;
  for (int i = 1; i <= n; ++i) *_perm.at(i) = *_invp.at(i) = i;
  return go_on();
}

void SparseFactor::inv_perm() {
  for (int i = 1; i <= _perm.nelm(); ++i) *_invp.at(*_perm.at(i)) = i;
}

// The rows of _Kff list only their own and lower columns; the ordering and the symbolic
// factorization need every neighbour of a node, so both sides are made once here.
int SparseFactor::sym_adj(int n, const genvec<int>& xadj, const genvec<int>& adjncy,
                          genvec<int>& sxadj, genvec<int>& sadjncy) {
  if (!resize_zero(sxadj, n + 1)) return 0;
  int64_t nOff = 0;
  for (int i = 1; i <= n; ++i)
    for (int k = *xadj.at(i); k < *xadj.at(i + 1); ++k) {
      int j = *adjncy.at(k);
      if (j == i) continue;
      ++*sxadj.at(i);
      ++*sxadj.at(j);
      nOff += 2;
    }
  if (nOff > 2147483647) return 0;
  // Degrees become start pointers; a second pass fills rows in ascending neighbour order.
  int start = 1;
  for (int i = 1; i <= n + 1; ++i) {
    int d = i <= n ? *sxadj.at(i) : 0;
    *sxadj.at(i) = start;
    start += d;
  }
  if (nOff == 0) {
    sadjncy.free();
    return 1;
  }
  if (!sadjncy.resize(static_cast<int>(nOff))) return 0;
  genvec<int> fill;
  if (!fill.resize(n)) return 0;
  for (int i = 1; i <= n; ++i) *fill.at(i) = *sxadj.at(i);
  for (int i = 1; i <= n; ++i)
    for (int k = *xadj.at(i); k < *xadj.at(i + 1); ++k) {
      int j = *adjncy.at(k);
      if (j == i) continue;
      *sadjncy.at((*fill.at(i))++) = j;
      *sadjncy.at((*fill.at(j))++) = i;
    }
  return 1;
}

// ------------------------------------------------------------------------------- ordering

int SparseFactor::gennd(int n, genvec<int>& xadj, genvec<int>& adjncy, genvec<int>& perm) {
  genvec<int> sb_perm(0, 1), ls, xls, mask;
  if (!resize_zero(ls, n + 1) || !resize_zero(xls, n + 1) || !mask.resize(n)) return 0;
  mask.set_values(1);
  if (!go_on()) return 0;
  prg_tick(0);
  int num = 0;
  for (int i = 1; i <= n; ++i) {
    if (!step_progress(i, i)) return 0;
    while (*mask.at(i) != 0) {
      sb_perm.set_view(num + 1, n, perm);
      int nsep = 0;
      fndsep(i, xadj, adjncy, mask, nsep, sb_perm, xls, ls);
      num += nsep;
      if (num >= n) {
        // Separators found first are numbered last.
        std::reverse(perm.at(1), perm.at(n + 1));
        return 1;
      }
    }
  }
  if (!go_on()) return 0;
  _watch->at(n);
  std::reverse(perm.at(1), perm.at(n + 1));
  return 1;
}

void SparseFactor::fndsep(int root, genvec<int>& xadj, genvec<int>& adjncy, genvec<int>& mask,
                          int& nsep, genvec<int>& sep, genvec<int>& xls, genvec<int>& ls) {
  int nlvl = 0;
  fnroot(root, xadj, adjncy, mask, nlvl, xls, ls);
  // Fewer than three levels: the whole component is the separator.
  if (nlvl < 3) {
    nsep = *xls.at(nlvl + 1) - 1;
    for (int i = 1; i <= nsep; ++i) {
      int node = *ls.at(i);
      *sep.at(i) = node;
      *mask.at(node) = 0;
    }
    return;
  }
  int midlvl = (nlvl + 2) / 2;
  int midbeg = *xls.at(midlvl);
  int mp1beg = *xls.at(midlvl + 1);
  int midend = mp1beg - 1;
  int mp1end = *xls.at(midlvl + 2) - 1;
  // The middle+1 level is marked by negating its xadj for the time of the search.
  for (int i = mp1beg; i <= mp1end; ++i) {
    int node = *ls.at(i);
    *xadj.at(node) = -*xadj.at(node);
  }
  nsep = 0;
  for (int i = midbeg; i <= midend; ++i) {
    int node = *ls.at(i);
    int jstrt = *xadj.at(node);
    int jstop = std::abs(*xadj.at(node + 1)) - 1;
    for (int j = jstrt; j <= jstop; ++j) {
      int nbr = *adjncy.at(j);
      if (*xadj.at(nbr) > 0) continue;
      ++nsep;
      *sep.at(nsep) = node;
      *mask.at(node) = 0;
      break;
    }
  }
  for (int i = mp1beg; i <= mp1end; ++i) {
    int node = *ls.at(i);
    *xadj.at(node) = -*xadj.at(node);
  }
}

void SparseFactor::fnroot(int& root, genvec<int>& xadj, genvec<int>& adjncy, genvec<int>& mask,
                          int& nlvl, genvec<int>& xls, genvec<int>& ls) {
  rootls(root, xadj, adjncy, mask, nlvl, xls, ls);
  int ccsize = *xls.at(nlvl + 1) - 1;
  if (nlvl == 1 || nlvl == ccsize) return;
  for (;;) {
    // The node of smallest masked degree in the last level is the next candidate root.
    int jstrt = *xls.at(nlvl);
    int mindeg = ccsize;
    root = *ls.at(jstrt);
    if (ccsize != jstrt) {
      for (int j = jstrt; j <= ccsize; ++j) {
        int node = *ls.at(j);
        int ndeg = 0;
        for (int k = *xadj.at(node); k < *xadj.at(node + 1); ++k)
          if (*mask.at(*adjncy.at(k)) > 0) ++ndeg;
        if (ndeg >= mindeg) continue;
        root = node;
        mindeg = ndeg;
      }
    }
    int nunlvl = 0;
    rootls(root, xadj, adjncy, mask, nunlvl, xls, ls);
    if (nunlvl <= nlvl) return;
    nlvl = nunlvl;
    if (nlvl >= ccsize) return;
  }
}

void SparseFactor::rootls(int root, genvec<int>& xadj, genvec<int>& adjncy, genvec<int>& mask,
                          int& nlvl, genvec<int>& xls, genvec<int>& ls) {
  *mask.at(root) = 0;
  *ls.at(1) = root;
  nlvl = 0;
  int lvlend = 0;
  int ccsize = 1;
  for (;;) {
    int lbegin = lvlend + 1;
    lvlend = ccsize;
    ++nlvl;
    *xls.at(nlvl) = lbegin;
    for (int i = lbegin; i <= lvlend; ++i) {
      int node = *ls.at(i);
      for (int j = *xadj.at(node); j < *xadj.at(node + 1); ++j) {
        int nbr = *adjncy.at(j);
        if (*mask.at(nbr) == 0) continue;
        ++ccsize;
        *ls.at(ccsize) = nbr;
        *mask.at(nbr) = 0;
      }
    }
    if (ccsize - lvlend <= 0) break;
  }
  *xls.at(nlvl + 1) = lvlend + 1;
  for (int i = 1; i <= ccsize; ++i) *mask.at(*ls.at(i)) = 1;
}

// ------------------------------------------------------------------------------- symbolic

namespace {

// SMBFCT's working state from one column to the next: rch links the current column's structure
// in ascending order (n + 1 ends the list and is never itself a link slot); mrglnk
// chains the columns that update each column; marker tells whose subscripts a row was last
// stored for; nzsub[nzbeg .. nzend] are the subscripts stored last.
struct smbState {
  int n;
  int* rch;
  int* mrglnk;
  int* marker;
  int64_t* xlnz;
  int* xnzsub;
  genvec<int>& nzsub;
  int64_t room;
  int64_t nzbeg = 1, nzend = 0;

  int sub(int64_t j) const { return *nzsub.at(static_cast<int>(j)); }
  int inz(int i) const { return static_cast<int>(xlnz[i + 1] - (xlnz[i] + 1)); }

  // The rows of A(*, k) below the diagonal (neighbours adj[istrt .. istop] in the old order)
  // into rch; their count. mrkflg: a row was last stored for a column outside k's chain.
  int link_rows(int k, const int* adj, int istrt, int istop, const int* invp, int& mrkflg) {
    int knz = 0;
    rch[k] = n + 1;
    for (int j = istrt; j <= istop; ++j) {
      const int nabor = invp[adj[j]];
      if (nabor <= k) continue;
      int rchm = k, m;
      do {
        m = rchm;
        rchm = rch[m];
      } while (rchm <= nabor);
      ++knz;
      rch[m] = nabor;
      rch[nabor] = rchm;
      if (marker[nabor] != marker[k]) mrkflg = 1;
    }
    return knz;
  }

  // The structures of the columns that update k merged into rch (knz grows); column k takes
  // the subscripts of the longest as its start. Returns that length.
  int merge_updates(int k, int& knz) {
    int lmax = 0;
    for (int i = mrglnk[k]; i != 0; i = mrglnk[i]) {
      const int len = inz(i);
      const int jstrt = xnzsub[i] + 1;
      const int jstop = xnzsub[i] + len;
      if (len > lmax) {
        lmax = len;
        xnzsub[k] = jstrt;
      }
      int rchm = k;
      for (int j = jstrt; j <= jstop; ++j) {
        const int nabor = sub(j);
        int m;
        do {
          m = rchm;
          rchm = rch[m];
        } while (rchm < nabor);
        if (rchm == nabor) continue;
        ++knz;
        rch[m] = nabor;
        rch[nabor] = rchm;
        rchm = nabor;
      }
    }
    return lmax;
  }

  // Whether the tail of the previous column's subscripts is column k's whole structure: then
  // k shares it. When the tail is only its head, k's subscripts go over it from its start.
  bool share_tail(int k) {
    if (nzbeg > nzend) return false;
    int i = rch[k];
    int64_t jstrt;
    for (jstrt = nzbeg; jstrt <= nzend; ++jstrt)
      if (sub(jstrt) >= i) break;
    if (jstrt > nzend || sub(jstrt) != i) return false;
    xnzsub[k] = static_cast<int>(jstrt);
    for (int64_t j = jstrt; j <= nzend; ++j) {
      if (sub(j) != i) return false;
      i = rch[i];
      if (i > n) return true;
    }
    nzend = jstrt - 1;
    return false;
  }

  // Column k's knz subscripts from rch into nzsub after the last ones; 0 for a failed resize.
  int store(int k, int knz) {
    nzbeg = nzend + 1;
    nzend += knz;
    if (nzend > room) {
      // Grow the subscript room instead of giving up.
      int64_t need = std::max<int64_t>(nzend, room + std::max<int64_t>(n, room));
      if (need > 2147483647) need = std::max<int64_t>(nzend, 2147483647);
      if (need > 2147483647 || !nzsub.resize(static_cast<int>(need))) return 0;
      room = need;
    }
    int i = k;
    for (int64_t j = nzbeg; j <= nzend; ++j) {
      i = rch[i];
      *nzsub.at(static_cast<int>(j)) = i;
      marker[i] = k;
    }
    xnzsub[k] = static_cast<int>(nzbeg);
    marker[k] = k;
    return 1;
  }
};

}  // namespace

int SparseFactor::smbfct(int n, genvec<int>& xadj, genvec<int>& adjncy, genvec<int>& perm,
                         genvec<int>& invp, genvec<int64_t>& xlnz, genvec<int>& xnzsub,
                         genvec<int>& nzsub, int64_t room) {
  genvec<int> rchlnk, mrglnk, marker;
  if (!resize_zero(rchlnk, n) || !resize_zero(mrglnk, n) || !resize_zero(marker, n)) return 0;
  if (!xlnz.resize(n + 1) || !resize_zero(xnzsub, n + 1)) return 0;
  xlnz.set_values(0);
  room = std::max<int64_t>(room, 1);
  if (room > 2147483647 || !nzsub.resize(static_cast<int>(room))) return 0;
  if (!go_on()) return 0;
  prg_tick(0);

  // Arrays indexed 1 .. n (rch to n + 1) through at(0).
  smbState st{n, rchlnk.at(0), mrglnk.at(0), marker.at(0), xlnz.at(0), xnzsub.at(0), nzsub, room};
  int* mrg = st.mrglnk;
  xlnz.at(0)[1] = 1;
  for (int k = 1; k <= n; ++k) {
    if (!step_progress(k, n + k)) return 0;
    const int mrgk = mrg[k];
    st.marker[k] = mrgk != 0 ? st.marker[mrgk] : k;
    st.xnzsub[k] = static_cast<int>(st.nzend);
    const int node = *perm.at(k);
    const int istrt = *xadj.at(node), istop = *xadj.at(node + 1) - 1;
    if (istrt > istop) {
      st.xlnz[k + 1] = st.xlnz[k];
      continue;
    }
    int mrkflg = 0;
    int knz = st.link_rows(k, adjncy.at(0), istrt, istop, invp.at(0), mrkflg);
    bool done = false;
    if (mrkflg == 0 && mrgk != 0 && mrg[mrgk] == 0) {
      // Mass symbolic elimination: column k's structure is that of its one updating column.
      st.xnzsub[k] = st.xnzsub[mrgk] + 1;
      knz = st.inz(mrgk);
      done = true;
    } else {
      // Subscripts equal to those of the longest updating column: share them.
      const int lmax = st.merge_updates(k, knz);
      done = knz == lmax;
    }
    if (!done) done = st.share_tail(k);
    if (!done && !st.store(k, knz)) return 0;
    // Column k is needed for the column of its first subscript below the diagonal.
    if (knz > 1) {
      const int i = st.sub(st.xnzsub[k]);
      mrg[k] = mrg[i];
      mrg[i] = k;
    }
    st.xlnz[k + 1] = st.xlnz[k] + knz;
  }
  // The room shrinks to the subscripts stored (the start of the last column may lie before).
  const int64_t used = std::max<int64_t>(st.nzend, st.xnzsub[n]);
  st.xnzsub[n + 1] = st.xnzsub[n];
  if (used != 0 && !nzsub.resize(static_cast<int>(used))) return 0;
  if (!go_on()) return 0;
  _watch->at(2 * n);
  return 1;
}

// ------------------------------------------------------------------------------- numeric

namespace {

// Entries of the factor below which one thread fills it.
constexpr int64_t FILL_ALONE = int64_t{1} << 20;
// Entries of the matrix below which one thread sorts them by factor column.
constexpr int SORT_ALONE = 1 << 13;

// Zeroes the factor's columns c0 .. c1 - 1 and adds the matrix's entries of those columns in
// the order the rows gave them, so every sum is the one a single pass makes.
void fill_cols(int c0, int c1, const int64_t* xl, long double* L, const int* first,
               const supFactEnt* ent, const long double* val) {
  std::memset(static_cast<void*>(L + xl[c0]), 0, sizeof(long double) * (xl[c1] - xl[c0]));
  for (int e = first[c0]; e < first[c1]; ++e) L[ent[e].at] += val[ent[e].k];
}

}  // namespace

int SparseFactor::put_matVal(int n, genvec<int>& xadj, genvec<int>& adjncy,
                             genvec<long double>& values, genvec<int>& invp, genvec<int64_t>& xlnz,
                             genvec<long double>& lnz, genvec<int>& xnzsub, genvec<int>& nzsub,
                             genvec<long double>& diag, bool defer) {
  _fill = {};
  if (!diag.resize(n)) return 0;
  diag.set_values(0);
  int64_t nOff = *xlnz.at(n + 1) - 1;
  if (nOff > 2147483647) {
    Msg.errf("Factor too large (%lld entries)", static_cast<long long>(nOff));
    return 0;
  }
  if (nOff > 0 ? !lnz.resize(static_cast<int>(nOff)) : !lnz.resize(0)) return 0;
  // Huge pages: in small pages the faults of a fresh factor cost a fifth of the threaded
  // factorization.
  if (nOff > 0)
    advise_bigBlock(lnz.at(1), nOff * static_cast<long long>(sizeof(long double)));
  if (!go_on()) return 0;
  prg_tick(0);
  // The off-diagonal entries by factor column, each with its place: the factor is then filled
  // column by column on the threads, or supernode by supernode as the factorization reaches it.
  // Parts of K's rows are sorted side by side, each column's entries from the parts in order,
  // so the entries stand as one pass over the rows would put them.
  const int nEnt = *xadj.at(n + 1) - *xadj.at(1);
  const int nThr = _nThreads > 0 ? _nThreads : get_nCores();
  std::vector<int> rowCut{1};
  for (int t = 1; nEnt >= SORT_ALONE && t < nThr; ++t) {
    const int want = *xadj.at(1) + static_cast<int>(static_cast<int64_t>(nEnt) * t / nThr);
    const int r = static_cast<int>(std::lower_bound(xadj.at(1), xadj.at(n + 1), want) - xadj.at(0));
    if (r > rowCut.back() && r <= n) rowCut.push_back(r);
  }
  rowCut.push_back(n + 1);
  const int nPart = static_cast<int>(rowCut.size()) - 1;
  // Per part: entries in each column, then the next slot of each column.
  std::vector<std::vector<int>> at(nPart, std::vector<int>(static_cast<size_t>(n) + 1, 0));
  std::vector<int> badRow(nPart, 0), badK(nPart, 0);
  std::vector<supFactEnt>& ent = _fill.ent;
  auto sort_part = [&](int pass, int p) {
    int* slot = at[p].data();
    for (int i = rowCut[p]; i < rowCut[p + 1]; ++i) {
      for (int k = *xadj.at(i); k < *xadj.at(i + 1); ++k) {
        int ip = *invp.at(i), jp = *invp.at(*adjncy.at(k));
        if (ip == jp) {
          // Only row i holds its own diagonal: no other part adds to it.
          if (pass == 0) *diag.at(ip) += *values.at(k);
          continue;
        }
        if (ip < jp) std::swap(ip, jp);
        if (pass == 0) {
          ++slot[jp];
          continue;
        }
        // Subscripts of a column ascend, so the row is found by bisection.
        int64_t len = *xlnz.at(jp + 1) - *xlnz.at(jp);
        const int* sub = nzsub.at(*xnzsub.at(jp));
        const int* hit = std::lower_bound(sub, sub + len, ip);
        if (hit == sub + len || *hit != ip) {
          badRow[p] = i;
          badK[p] = k;
          return;
        }
        ent[static_cast<size_t>(slot[jp]++)] = {*xlnz.at(jp) + (hit - sub), k};
      }
    }
  };
  std::vector<int>& first = _fill.first;
  first.assign(static_cast<size_t>(n) + 2, 0);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      for (int j = 1; j <= n; ++j) {
        int next = first[j];
        for (int p = 0; p < nPart; ++p) {
          const int c = at[p][j];
          at[p][j] = next;
          next += c;
        }
        first[j + 1] = next;
      }
      ent.resize(static_cast<size_t>(first[n + 1]));
    }
    std::vector<std::thread> th;
    for (int p = 1; p < nPart; ++p) th.emplace_back(sort_part, pass, p);
    sort_part(pass, 0);
    for (std::thread& t : th) t.join();
  }
  for (int p = 0; p < nPart; ++p)
    if (badRow[p]) {
      Msg.bugf("Solver::put_matVal( entry %d,%d not in factor)", badRow[p],
               *adjncy.at(badK[p]));
      _fill = {};
      return 0;
    }
  _fill.val = values.at(0);
  _fill.pending = true;
  if (!defer) fill_all(xlnz, lnz);
  return 1;
}

void SparseFactor::fill_all(genvec<int64_t>& xlnz, genvec<long double>& lnz) {
  if (!_fill.pending) return;
  _fill.pending = false;
  const int n = _n;
  const int64_t nOff = *xlnz.at(n + 1) - 1;
  if (nOff == 0) return;
  const int64_t* xl = xlnz.at(0);
  long double* L = lnz.at(0);
  const int* first = _fill.first.data();
  const supFactEnt* ent = _fill.ent.data();
  const long double* val = _fill.val;
  int nThr = _nThreads > 0 ? _nThreads : get_nCores();
  if (nOff < FILL_ALONE || nThr < 2) {
    fill_cols(1, n + 1, xl, L, first, ent, val);
    return;
  }
  // Column ranges of about equal entries.
  std::vector<int> cut{1};
  for (int t = 1; t < nThr; ++t) {
    const int64_t want = 1 + nOff * t / nThr;
    const int c = static_cast<int>(std::lower_bound(xl + 1, xl + n + 1, want) - xl);
    if (c > cut.back() && c <= n) cut.push_back(c);
  }
  cut.push_back(n + 1);
  std::vector<std::thread> th;
  for (size_t r = 1; r + 1 < cut.size(); ++r)
    th.emplace_back(fill_cols, cut[r], cut[r + 1], xl, L, first, ent, val);
  fill_cols(cut[0], cut[1], xl, L, first, ent, val);
  for (std::thread& t : th) t.join();
}

int SparseFactor::gsfct(int n, genvec<int64_t>& xlnz, genvec<long double>& lnz, genvec<int>& xnzsub,
                        genvec<int>& nzsub, genvec<long double>& diag) {
  // Only a threshold this small lets a passing pivot be a near-zero divisor, which the column
  // method asks the user about; the threads could not.
  if (!(_thr > ZERO_TOL * ZERO_TOL)) {
    fill_all(xlnz, lnz);
    return gsfct_col(n, xlnz, lnz, xnzsub, nzsub, diag);
  }
  if (!go_on()) return 0;
  prg_tick(0);
  const supFactFill fill{_fill.first.data(), _fill.ent.data(), _fill.val};
  const supFactIn in{n,           xlnz.at(0), xnzsub.at(0), nzsub.at(0), lnz_of(lnz),
                     diag.at(0),  _thr,       _nThreads,    _fill.pending ? &fill : nullptr};
  _fill.pending = false;
  // The progress of the column method: checked when a tick let messages through.
  auto poll = [this, n](int done) {
    if (!prg_tick(0)) return 1;
    if (!go_on()) return 0;
    _watch->at(2 * n + done);
    return 1;
  };
  int failCol = 0, end = supFactEnd::SF_DONE;
  try {
    end = sup_factor(in, poll, failCol);
  } catch (const std::bad_alloc&) {
    Msg.err("Solver::gsfct(): out of memory");
    return 0;
  }
  if (end == supFactEnd::SF_CANCELLED) return 0;
  if (end == supFactEnd::SF_SINGULAR) {
    nFlops += sup_ops(in, failCol, false);
    _failCol = failCol;
    return 0;
  }
  nFlops += sup_ops(in, n, true);
  if (!go_on()) return 0;
  _watch->at(3 * n);
  return 1;
}

int SparseFactor::gsfct_col(int n, genvec<int64_t>& xlnz, genvec<long double>& lnz,
                            genvec<int>& xnzsub, genvec<int>& nzsub, genvec<long double>& diag) {
  genvec<int> first, link;
  genvec<long double> temp;
  genvec<colUpd> upd;
  if (!resize_zero(first, n) || !resize_zero(link, n) || !temp.resize(n) || !upd.resize(n))
    return 0;
  temp.set_values(0);
  if (!go_on()) return 0;
  prg_tick(0);
  long double* L = lnz.at(0);
  long double* T = temp.at(0);
  const int* sub = nzsub.at(0);
  const int64_t* xl = xlnz.at(0);
  int* lnk = link.at(0);
  int* fst = first.at(0);
  long double ops = 0;
  for (int j = 1; j <= n; ++j) {
    if (!step_progress(j, 2 * n + j)) {
      nFlops += ops;
      return 0;
    }
    long double diagj = 0;
    // Every column k with a non-zero in row j updates column j from its entry first[k] on.
    int nUpd = 0;
    int newk = lnk[j];
    while (newk != 0) {
      int k = newk;
      newk = lnk[k];
      int64_t kfirst = fst[k];
      long double ljk = L[kfirst];
      diagj += ljk * ljk;
      ops += 1;
      int64_t istrt = kfirst + 1;
      int64_t istop = xl[k + 1] - 1;
      if (istop < istrt) continue;
      fst[k] = static_cast<int>(istrt);
      const int* s = sub + *xnzsub.at(k) + (kfirst - xl[k]) + 1;
      int isub = *s;
      lnk[k] = lnk[isub];
      lnk[isub] = k;
      *upd.at(++nUpd) = {s, istop - istrt + 1, L + istrt, ljk};
      ops += static_cast<long double>(istop - istrt + 1);
    }
    add_updates(upd.at(1), nUpd, T);
    long double p = *diag.at(j) - diagj;
    if (p < _thr) {
      nFlops += ops;
      _failCol = j;
      return 0;
    }
    diagj = rSqrt(p);
    *diag.at(j) = diagj;
    int64_t istrt = xl[j];
    int64_t istop = xl[j + 1] - 1;
    if (istop < istrt) continue;
    fst[j] = static_cast<int>(istrt);
    const int* s = sub + *xnzsub.at(j);
    int isub = *s;
    lnk[j] = lnk[isub];
    lnk[isub] = j;
    long double d = chk_div(diagj);
    for (int64_t ii = istrt; ii <= istop; ++ii, ++s) {
      L[ii] = (L[ii] - T[*s]) / d;
      T[*s] = 0;
    }
    ops += static_cast<long double>(istop - istrt + 1);
  }
  nFlops += ops;
  if (!go_on()) return 0;
  _watch->at(3 * n);
  return 1;
}

// work interleaves the nRhs vectors of f per equation in the factor's order, so that one pass
// over the factor serves every right-hand side.
int SparseFactor::gather_rhs(int n, genvec<long double>& f, genvec<long double>& work,
                             genvec<long double>& u, int nRhs) {
  if (n == 0 || nRhs < 1) return 0;
  const int64_t nAll = static_cast<int64_t>(n) * nRhs;
  if (nAll > 2147483647 || f.nelm() < nAll) return 0;
  if (work.nelm() != nAll && !work.resize(static_cast<int>(nAll))) return 0;
  if (u.nelm() != nAll && !u.resize(static_cast<int>(nAll))) return 0;
  const int R = nRhs;
  long double* w = work.at(1) - R;  // w[j * R + r], j = 1 .. n
  const long double* F = f.at(1);
  for (int j = 1; j <= n; ++j) {
    const int p = *_perm.at(j) - 1;
    for (int r = 0; r < R; ++r) w[j * R + r] = F[static_cast<int64_t>(r) * n + p];
  }
  return 1;
}

void SparseFactor::scatter_rhs(int n, genvec<long double>& work, genvec<long double>& u, int nRhs) {
  const int R = nRhs;
  const long double* w = work.at(1) - R;
  long double* U = u.at(1);
  for (int i = 1; i <= n; ++i) {
    const long double* wi = w + static_cast<int64_t>(*_invp.at(i)) * R;
    for (int r = 0; r < R; ++r) U[static_cast<int64_t>(r) * n + i - 1] = wi[r];
  }
}

// The pivot test compares diag squared with the threshold: the factorization tested the
// pivot itself, so no system that factored is rejected here. Every right-hand side gets the
// operations of a pass of its own; the loadings gauge moves with the pass.
int SparseFactor::gsslv(int n, genvec<int64_t>& xlnz, genvec<long double>& lnz, genvec<int>& xnzsub,
                        genvec<int>& nzsub, genvec<long double>& diag, genvec<long double>& f,
                        genvec<long double>& work, genvec<long double>& u, int nRhs) {
  if (!gather_rhs(n, f, work, u, nRhs)) return 0;
  for (int j = 1; j <= n; ++j) {
    const long double dj = *diag.at(j);
    if (dj * dj < _thr) {
      _failCol = j;
      return 0;
    }
  }
  const supFactIn in{n,           xlnz.at(0), xnzsub.at(0), nzsub.at(0),
                     lnz_of(lnz), diag.at(0), _thr,         _nThreads};
  auto poll = [this, n, nRhs](int done) {
    if (!prg_tick(0)) return 1;
    if (!go_on()) return 0;
    _watch->solved(nRhs * (done / (2.0L * n)));
    return 1;
  };
  if (!sup_solve(in, work.at(1) - nRhs, nRhs, poll)) return 0;
  const long double nnz = static_cast<long double>(*xlnz.at(n + 1) - 1);
  nFlops += 2.0L * nRhs * (static_cast<long double>(n) + nnz);
  scatter_rhs(n, work, u, nRhs);
  return 1;
}

// The column-by-column substitutions gsslv replaced, kept as its reference.
int SparseFactor::gsslv_col(int n, genvec<int64_t>& xlnz, genvec<long double>& lnz,
                            genvec<int>& xnzsub, genvec<int>& nzsub, genvec<long double>& diag,
                            genvec<long double>& f, genvec<long double>& work,
                            genvec<long double>& u, int nRhs) {
  if (!gather_rhs(n, f, work, u, nRhs)) return 0;
  const int R = nRhs;
  long double* w = work.at(1) - R;  // w[j * R + r], j = 1 .. n
  std::vector<long double> acc(R);
  long double* a = acc.data();
  const long double* L = lnz.at(0);
  const int* sub = nzsub.at(0);
  const int64_t* xl = xlnz.at(0);
  for (int j = 1; j <= n; ++j) {
    long double dj = *diag.at(j);
    if (dj * dj < _thr) {
      _failCol = j;
      return 0;
    }
    long double* wj = w + static_cast<int64_t>(j) * R;
    for (int r = 0; r < R; ++r) wj[r] = wj[r] / dj;
    const int* s0 = sub + *xnzsub.at(j);
    // Pairs of right-hand sides keep their multipliers in registers.
    int r = 0;
    for (; r + 1 < R; r += 2) {
      const long double a0 = wj[r], a1 = wj[r + 1];
      const int* s = s0;
      for (int64_t ii = xl[j]; ii < xl[j + 1]; ++ii, ++s) {
        const long double l = L[ii];
        long double* ws = w + static_cast<int64_t>(*s) * R + r;
        ws[0] -= l * a0;
        ws[1] -= l * a1;
      }
    }
    if (r < R) {
      const long double a0 = wj[r];
      const int* s = s0;
      for (int64_t ii = xl[j]; ii < xl[j + 1]; ++ii, ++s)
        w[static_cast<int64_t>(*s) * R + r] -= L[ii] * a0;
    }
  }
  for (int j = n; j >= 1; --j) {
    long double* wj = w + static_cast<int64_t>(j) * R;
    const int* s0 = sub + *xnzsub.at(j);
    int r = 0;
    for (; r + 1 < R; r += 2) {
      long double a0 = wj[r], a1 = wj[r + 1];
      const int* s = s0;
      for (int64_t ii = xl[j]; ii < xl[j + 1]; ++ii, ++s) {
        const long double l = L[ii];
        const long double* ws = w + static_cast<int64_t>(*s) * R + r;
        a0 -= l * ws[0];
        a1 -= l * ws[1];
      }
      a[r] = a0;
      a[r + 1] = a1;
    }
    if (r < R) {
      long double a0 = wj[r];
      const int* s = s0;
      for (int64_t ii = xl[j]; ii < xl[j + 1]; ++ii, ++s)
        a0 -= L[ii] * w[static_cast<int64_t>(*s) * R + r];
      a[r] = a0;
    }
    long double dj = *diag.at(j);
    if (dj * dj < _thr) {
      _failCol = j;
      return 0;
    }
    for (int r = 0; r < R; ++r) wj[r] = a[r] / dj;
  }
  nFlops += 2.0L * R * (static_cast<long double>(n) + static_cast<long double>(xl[n + 1] - 1));
  scatter_rhs(n, work, u, nRhs);
  return 1;
}
