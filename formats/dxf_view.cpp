// The DXF writer's plane views: one block that draws the members near a plane, flattened
// onto it, with member and joint names, and the upright text along a line that labels them.
#include <cmath>
#include <cstring>
#include <utility>

#include "formats/dxf.h"
#include "formats/dxfCodes.h"
#include "foundation/Message.h"
#include "foundation/strFun.h"
#include "model/Model.h"

namespace {

constexpr long double EXT_START = 1e38L;   // extents before the first point widens them
constexpr long double MIN_LEN = 1e-10L;    // a shorter line gets no name along it
constexpr long double ZERO_DIR = 1e-30L;   // a direction this short has no plane
constexpr long double NAME_RISE = 0.2L;    // member name above its midpoint, text heights
constexpr long double LABEL_SHIFT = 0.1L;  // joint name up and right of it; name off its line
constexpr long double MARK_SIZE = 0.2L;    // joint marker height, text heights
constexpr long double TITLE_DROP = 2.0L;   // title below the drawing, text heights

enum Work { W_NORMAL, W_PLANE };

// p moves by f times d.
void move(point& p, long double f, const point& d) { p.add_xyz(f * d.x, f * d.y, f * d.z); }

}  // namespace

void dxf::set_view(const char* title, const char* name) {
  mystrcpy(_viewTit, title ? title : "", LINE_LEN);
  mystrcpy(_viewNme, name ? name : "", NAME_LEN);
}

int dxf::dxf_nearPlane(const point& p) const {
  point d;
  d.diff(p, _work[W_PLANE]);
  return std::fabs(d.dot(_work[W_NORMAL])) <= _plnTol;
}

void dxf::map_view(const point& p, int mode, point& out) const {
  switch (mode) {
    case DXF_MODE_X:
      out = point(p.y, p.z, 0);
      break;
    case -DXF_MODE_X:
      out = point(-p.y, p.z, 0);
      break;
    case DXF_MODE_Y:
      out = point(-p.x, p.z, 0);
      break;
    case -DXF_MODE_Y:
      out = point(p.x, p.z, 0);
      break;
    case DXF_MODE_PLAN:
      out = point(p.x, p.y, 0);
      break;
    default:
      out = p;
      break;
  }
}

int dxf::dxf_view3Joi(int j1, int j2, int j3) {
  point p1, p2, p3;
  if (!_model || !_model->get_joiPnt(j1, p1) || !_model->get_joiPnt(j2, p2) ||
      !_model->get_joiPnt(j3, p3)) {
    Msg.warnf("view skipped, because joint [%d], [%d] or [%d] is unknown", j1, j2, j3);
    return 0;
  }
  point a, b, n;
  a.diff(p2, p1);
  b.diff(p3, p2);
  n.cross(a, b);
  return dxf_view(n, p3);
}

int dxf::dxf_view(const point& dir, const point& pnt) {
  point n = dir;
  long double len = n.length();
  if (len < ZERO_DIR) {
    Msg.warn("view skipped, because direction is zero");
    return 0;
  }
  // A view block inside ENTITIES, or in no section, would make the whole file unreadable.
  if (_sec != IN_BLOCKS || _inBlk || _skipBlk) {
    Msg.warn("view skipped, because the BLOCKS section is not open");
    return 0;
  }
  n *= 1.0L / len;
  _work[W_NORMAL] = n;
  _work[W_PLANE] = pnt;

  char name[NAME_LEN];
  const char* blk = nullptr;
  if (*_viewNme) blk = new_blk(_viewNme, 1);
  while (!blk) {
    snprintf(name, NAME_LEN, "VIEW%d", ++_nView);
    blk = new_blk(name, 1);
  }
  mystrcpy(name, blk, NAME_LEN);
  const char* title = *_viewTit ? _viewTit : name;
  Msg.infof("view {%s}: %s", name, title);

  int ok = dxf_str(DXF_G_TYPE, "BLOCK") && dxf_int(DXF_G_LAYER, DXF_LAY_LINES) &&
           dxf_real(DXF_G_ELEV, 0.0L) && dxf_real(DXF_G_THICK, 0.0L) &&
           dxf_int(DXF_G_COLOR, DXF_COL_BYBLOCK) && dxf_str(DXF_G_NAME, name) &&
           dxf_int(DXF_G_FLAGS, DXF_FLAG_REF) && dxf_real(DXF_G_X, 0.0L) &&
           dxf_real(DXF_G_X + 10, 0.0L) && dxf_real(DXF_G_X + 20, 0.0L);
  _inBlk = 1;
  _joiDwg.set_values(0);

  long double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  int mode = DXF_MODE_PLAN;
  if (ax >= ay && ax >= az)
    mode = n.x > 0 ? DXF_MODE_X : -DXF_MODE_X;
  else if (ay >= az)
    mode = n.y > 0 ? DXF_MODE_Y : -DXF_MODE_Y;

  point mn(EXT_START, EXT_START, EXT_START), mx(-EXT_START, -EXT_START, -EXT_START);
  int nMem = _model ? _model->get_memLst()->get_n() : 0;
  for (int i = 1; i <= nMem && ok; ++i) {
    point a, b;
    if (!_model->get_memJoiCoo(i, a, b)) continue;
    int nearA = dxf_nearPlane(a), nearB = dxf_nearPlane(b);
    if (_plnMode == 'N' ? nearA && nearB : nearA || nearB) ok = dxf_member(i, mode, mn, mx);
  }
  if (mn.x > mx.x) mn = mx = point(0, 0, 0);

  long double h = _txtHgt;
  long double w = static_cast<long double>(strLen(title)) * h;
  ok = ok && dxf_text(DXF_LAY_LINES, DXF_COL_WHITE, (mn.x + mx.x - w) / 2, mn.y - TITLE_DROP * h,
                      0.0L, h, title, 0.0L);
  ok = dxf_endBlk() && ok;
  Msg.info("end block");
  return ok;
}

int dxf::dxf_member(int i, int mode, point& mn, point& mx) {
  memberStruct* m = _model ? _model->get_memPtr(i) : nullptr;
  point a, b;
  if (!m || !_model->get_memJoiCoo(i, a, b)) return 1;  // no two end joints: nothing to draw
  long double h = _txtHgt;
  int ok = 1;
  point pa, pb;
  map_view(a, mode, pa);
  map_view(b, mode, pb);
  if (mode == DXF_MODE_3D) {
    point mid;
    mid_pnt(a, b, mid);
    ok = dxf_3dlinePnt(DXF_LAY_LINES, DXF_COL_CYAN, a, b) &&
         dxf_text(DXF_LAY_NAMES, DXF_COL_GREEN, mid.x, mid.y, mid.z + NAME_RISE * h, h, m->_name,
                  0.0L);
  } else {
    ok = dxf_line(DXF_LAY_LINES, DXF_COL_CYAN, pa.x, pa.y, pb.x, pb.y);
    if (ok && point::dist(pa, pb) > MIN_LEN)
      ok = dxf_textAlong(DXF_LAY_NAMES, DXF_COL_GREEN, pa, pb, h, 0.0L, LABEL_SHIFT * h, m->_name,
                         DXF_ALIGN_MID);
  }
  const point* ends[2] = {&pa, &pb};
  for (int k = 0; k < 2 && ok; ++k) {
    const point& p = *ends[k];
    mn.min_of(mn, p);
    mx.max_of(mx, p);
    int j = m->_iJoi[k];
    if (j < 1 || j > _joiDwg.nelm() || *_joiDwg.at(j)) continue;
    *_joiDwg.at(j) = 1;
    ok = dxf_text(DXF_LAY_JOINTS, DXF_COL_YELLOW, p.x + LABEL_SHIFT * h, p.y + LABEL_SHIFT * h, p.z,
                  h, _model->get_joiNme(j), 0.0L) &&
         dxf_text(DXF_LAY_MARKS, DXF_COL_RED, p.x, p.y, p.z, MARK_SIZE * h, "o", 0.0L);
  }
  return ok;
}

int dxf::dxf_textAlong(int layer, int colour, const point& a, const point& b, long double height,
                       long double ofsAlong, long double ofsAcross, const char* text, int align) {
  point s = a, e = b;
  long double ang = std::atan2(e.y - s.y, e.x - s.x) * RAD2DEG;
  // Turned half round, the text reads left to right and the ends change roles.
  if ((ang > 105 && ang <= 285) || (ang > -255 && ang <= -75)) {
    ang += ang > 105 ? -180 : 180;
    std::swap(s, e);
    if (align == DXF_ALIGN_START)
      align = DXF_ALIGN_END;
    else if (align == DXF_ALIGN_END)
      align = DXF_ALIGN_START;
  }
  if (!text) text = "";
  unsigned len = static_cast<unsigned>(std::strlen(text));
  if (chk_bigStr("dxf_textAlong", len, DXF_TEXT_LEN)) len = DXF_TEXT_LEN;
  std::string txt(text, len);
  // An arrow label points to the end it is aligned at.
  int arrow = 0;
  if (!txt.empty() && txt.front() == '<') {
    txt.erase(0, 1);
    arrow = 1;
  }
  if (!txt.empty() && txt.back() == '>') {
    txt.pop_back();
    arrow = 1;
  }
  if (arrow && align == DXF_ALIGN_START) txt = "< " + txt;
  if (arrow && align == DXF_ALIGN_END) txt += " >";

  long double r = ang * DEG2RAD;
  point u(std::cos(r), std::sin(r), 0), v(-std::sin(r), std::cos(r), 0);
  long double w = static_cast<long double>(txt.size()) * height;
  point mid, p;
  mid_pnt(s, e, mid);
  switch (align) {
    case DXF_ALIGN_START:
      p = s;
      break;
    case DXF_ALIGN_END:
      p.lin_comb(1.0L, e, -w, u);
      break;
    case DXF_ALIGN_BELOW:
      p.lin_comb(1.0L, mid, -w / 2, u);
      move(p, -height / 2, v);
      break;
    default:
      p.lin_comb(1.0L, mid, -w / 2, u);
      break;
  }
  move(p, ofsAlong, u);
  move(p, ofsAcross, v);
  return dxf_text(layer, colour, p.x, p.y, p.z, height, txt.c_str(), ang);
}
