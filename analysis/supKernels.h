// The dense kernels of the supernodal factor and substitutions, inline for the compiler: dot
// products of packed rows read plain or split into double pairs, and the buffers they use.
#pragma once

#include <cfloat>
#include <cstring>
#include <vector>

namespace supf {

using ld = long double;

// A plain copy of a long double as 16 bytes: through the x87 unit an 80-bit load and store cost
// many times a multiply-add.
inline void mov_ld(ld& dst, const ld& src) { std::memcpy(&dst, &src, sizeof(ld)); }

// How a kernel reads an entry. A finished supernode's rows below its diagonal block are kept
// split in their own 16 bytes as two doubles, hi + lo equal to the long double exactly: two
// 64-bit loads and an exact add cost far less than one 80-bit load, and give the same value.
struct plainLd {
  static ld at(const ld* p) { return *p; }
};
struct splitLd {
  static ld at(const ld* p) {
    double d[2];
    std::memcpy(d, p, sizeof d);
    return static_cast<ld>(d[0]) + static_cast<ld>(d[1]);
  }
};
// The split needs a 64-bit significand in 16 bytes (x86's extended format).
constexpr bool SPLIT_OK = sizeof(ld) == 2 * sizeof(double) && LDBL_MANT_DIG == 64;

// *p as d[0] + d[1] exactly; false when it does not split so. A normal value within the range
// of double is split by its bits (d[0] the significand's top 53, d[1] the last 11): the round
// trip through the x87 unit costs a chain of dependent loads and stores per entry. Any exact
// pair reads back as the same value.
inline bool split_one(const ld* p, double d[2]) {
  constexpr int BIAS_LD = 16383, BIAS_D = 1023, LOW_BITS = 11;
  constexpr uint64_t FRAC_D = (uint64_t{1} << 52) - 1;
  uint64_t m;
  uint16_t se;
  std::memcpy(&m, p, sizeof m);
  std::memcpy(&se, reinterpret_cast<const char*>(p) + sizeof m, sizeof se);
  const int e = (se & 0x7fff) - BIAS_LD;
  const bool neg = se >> 15;
  // The last 11 bits scaled by 2^(e - 63) must stay a normal double, d[0] too.
  if ((m >> 63) && e - 63 + BIAS_D >= 1 && e + BIAS_D <= 2046) {
    const uint64_t hb =
        uint64_t{neg} << 63 | static_cast<uint64_t>(e + BIAS_D) << 52 | ((m >> LOW_BITS) & FRAC_D);
    const uint64_t sb = static_cast<uint64_t>(e - 63 + BIAS_D) << 52;
    double scale;
    std::memcpy(&d[0], &hb, sizeof hb);
    std::memcpy(&scale, &sb, sizeof sb);
    const double lo = static_cast<double>(m & ((uint64_t{1} << LOW_BITS) - 1)) * scale;
    d[1] = neg ? -lo : lo;
    return true;
  }
  const ld v = *p;
  d[0] = static_cast<double>(v);
  d[1] = static_cast<double>(v - d[0]);
  // Beyond the range of double (or not finite) the pair would not give v back.
  return static_cast<ld>(d[0]) + static_cast<ld>(d[1]) == v;
}

// dst[i] := src[i] split, i < n; false (dst unusable) when an entry does not split exactly.
inline bool split_copy(const ld* src, int n, ld* dst) {
  if (!SPLIT_OK) return false;
  for (int i = 0; i < n; ++i) {
    double d[2];
    if (!split_one(src + i, d)) return false;
    std::memcpy(dst + i, d, sizeof d);
  }
  return true;
}

// Sums of a[k] * b[k] for k ascending from 0: every kernel accumulates each entry this way, so
// the 1x1, 2x1 and 2x2 forms give the same bits for the same entry.
// GA reads the a operands, GB the b operands.
template <class GA = plainLd, class GB = GA>
inline ld dot1(const ld* a, const ld* b, int w) {
  ld s = 0;
  for (int k = 0; k < w; ++k) s += GA::at(a + k) * GB::at(b + k);
  return s;
}

// c[q] += a_q[k] * b[k], q < N (4, 2 or 1), for k ascending from k0 to k1 - 1, the a operands
// read through GA: four sums in flight hide the latency of the x87 adder that one or two chains
// wait on. Each sum is the same whatever N.
template <int N, class GA>
inline void dotN1(const ld* const* a, const ld* b, int k0, int k1, ld* c) {
  static_assert(N == 4 || N == 2 || N == 1);
  if constexpr (N == 4) {
    ld s0 = c[0], s1 = c[1], s2 = c[2], s3 = c[3];
    const ld *a0 = a[0], *a1 = a[1], *a2 = a[2], *a3 = a[3];
    for (int k = k0; k < k1; ++k) {
      const ld bk = b[k];
      s0 += GA::at(a0 + k) * bk;
      s1 += GA::at(a1 + k) * bk;
      s2 += GA::at(a2 + k) * bk;
      s3 += GA::at(a3 + k) * bk;
    }
    c[0] = s0;
    c[1] = s1;
    c[2] = s2;
    c[3] = s3;
  } else if constexpr (N == 2) {
    ld s0 = c[0], s1 = c[1];
    const ld *a0 = a[0], *a1 = a[1];
    for (int k = k0; k < k1; ++k) {
      const ld bk = b[k];
      s0 += GA::at(a0 + k) * bk;
      s1 += GA::at(a1 + k) * bk;
    }
    c[0] = s0;
    c[1] = s1;
  } else {
    ld s0 = c[0];
    const ld* a0 = a[0];
    for (int k = k0; k < k1; ++k) s0 += GA::at(a0 + k) * b[k];
    c[0] = s0;
  }
}

template <class GA = plainLd, class GB = GA>
inline void dot21(const ld* a0, const ld* a1, const ld* b, int w, ld& c0, ld& c1) {
  ld s0 = 0, s1 = 0;
  for (int k = 0; k < w; ++k) {
    const ld bk = GB::at(b + k);
    s0 += GA::at(a0 + k) * bk;
    s1 += GA::at(a1 + k) * bk;
  }
  c0 = s0;
  c1 = s1;
}

// Four sums and two operands fill the eight x87 registers: the block is bound by arithmetic,
// not by the 80-bit loads and stores of a target entry per multiply-add.
template <class GA = plainLd, class GB = GA>
inline void dot22(const ld* a0, const ld* a1, const ld* b0, const ld* b1, int w, ld c[4]) {
  ld s00 = 0, s01 = 0, s10 = 0, s11 = 0;
  for (int k = 0; k < w; ++k) {
    // One operand of each pair live at a time: a fifth register would spill an accumulator.
    const ld y0 = GB::at(b0 + k), y1 = GB::at(b1 + k);
    const ld x0 = GA::at(a0 + k);
    s00 += x0 * y0;
    s01 += x0 * y1;
    const ld x1 = GA::at(a1 + k);
    s10 += x1 * y0;
    s11 += x1 * y1;
  }
  c[0] = s00;
  c[1] = s01;
  c[2] = s10;
  c[3] = s11;
}

// The three sums of a column pair's own diagonal: y0.y0, y1.y0 and y1.y1, each as dot1 forms
// it; side by side they hide the adder's latency that one chain at a time waits on.
template <class G>
inline void dot_diag(const ld* y0, const ld* y1, int w, ld& c00, ld& c10, ld& c11) {
  ld s00 = 0, s10 = 0, s11 = 0;
  for (int k = 0; k < w; ++k) {
    const ld a = G::at(y0 + k), b = G::at(y1 + k);
    s00 += a * a;
    s10 += b * a;
    s11 += b * b;
  }
  c00 = s00;
  c10 = s10;
  c11 = s11;
}

template <class T>
T* room(std::vector<T>& v, size_t n) {
  if (v.size() < n) v.resize(n);
  return v.data();
}

}  // namespace supf
