// The DXF writer's groups, tables, file frame, blocks and entities: every file it writes is
// one a DXF reader loads, whatever order of blocks and repaints its callers produce.
#include "formats/dxf.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "formats/dxfCodes.h"
#include "foundation/Message.h"
#include "foundation/fileReg.h"
#include "foundation/fmtC.h"
#include "foundation/keyLst.h"
#include "foundation/myMath.h"
#include "foundation/strFun.h"
#include "model/Model.h"

namespace {

constexpr int OPEN_REPORT = 1;        // fOpen reports a failure
constexpr int VALUE_LEN = 64;         // one number as text
constexpr int FONT_LEN = 16;          // fonts are compared over 15 characters
// Characters no DXF table or block name may hold; they become '_'.
constexpr const char* BAD_NAME_CHARS = "<>/\\\":;?*|=`,";

}  // namespace

dxf::dxf(Model* model, const char* fileName)
    : _model(model), _file(nullptr), _fileNme(fileName ? fileName : "") {
  _file = fOpen(fileName, FM_BACKUP, OPEN_REPORT);
  if (!_file) {
    Msg.errf("Failed to open {%s}", _fileNme.c_str());
  }
  Msg.infof("Opening {%s} ...", _fileNme.c_str());
  int nJoi = model ? model->get_joiLst()->get_n() : 0;
  if (nJoi > 0 && _joiDwg.resize(nJoi)) _joiDwg.set_values(0);
}

dxf::~dxf() {
  if (_file) dxf_close();
}

int dxf::dxf_close() {
  if (!_file) return 0;
  // A writer deleted in mid-export (a new export starts) still leaves a drawing that loads.
  if (_sec == IN_BLOCKS || _sec == IN_BETWEEN || _sec == IN_ENTITIES) {
    Msg.warnf("drawing {%s} closed before its end: its sections are ended", _fileNme.c_str());
    if (_sec == IN_BLOCKS) {
      if (_inBlk || _skipBlk) dxf_endBlk();
      dxf_endBlocks();
    }
    if (_sec != IN_ENTITIES) dxf_entities();
    dxf_eof();
  }
  if (_nLost) {
    Msg.warnf("%ld entities outside a block and outside the ENTITIES section left out of {%s}",
              _nLost, _fileNme.c_str());
  }
  if (_nBadReal) {
    Msg.warnf("%ld infinite or undefined values written as 0 to {%s}", _nBadReal, _fileNme.c_str());
  }
  if (!fFlushOk(_file)) _ok = 0;
  _file = fClose(_file);
  Msg.infof("... written [%ld] lines", _nLin);
  return _ok;
}

// ---------------------------------------------------------------- groups

int dxf::put(int code, const char* value) {
  if (_skipBlk) return 1;
  if (!_file) return 0;
  if (fprintfC(_file, "%3d\n%s\n", code, value) < 0) {
    _ok = 0;
    return 0;
  }
  _nLin += 2;
  return 1;
}

int dxf::dxf_int(int code, long value) {
  char v[VALUE_LEN];
  snprintfC(v, sizeof v, "%ld", value);
  return put(code, v);
}

int dxf::dxf_real(int code, long double value) {
  if (!std::isfinite(value)) {
    if (!_skipBlk) ++_nBadReal;
    value = 0.0L;
  }
  char v[VALUE_LEN];
  double f = std::fabs(value) < SMALL_TOL ? 0.0 : sgl_prec(value);
  snprintfC(v, sizeof v, "%7.6f", f);
  return put(code, v);
}

int dxf::dxf_str(int code, const char* text) {
  // A line break inside a value would end the group early and shift every group after it.
  std::string v(text ? text : "");
  for (char& c : v)
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  return put(code, v.c_str());
}

int dxf::dxf_color(int* colour) {
  if (!colour) return 0;
  if (*colour >= 0 && *colour <= DXF_COL_MAX) return 1;
  Msg.warnf("color [%d] out of range [0..%d]: set to default (bylayer)", *colour, DXF_COL_MAX);
  *colour = DXF_COL_BYBLOCK;
  return 0;
}

int dxf::dxf_secBeg() { return dxf_str(DXF_G_TYPE, "SECTION"); }
int dxf::dxf_secEnd() { return dxf_str(DXF_G_TYPE, "ENDSEC"); }
int dxf::dxf_namTables() { return dxf_str(DXF_G_NAME, "TABLES"); }
int dxf::dxf_endTab() { return dxf_str(DXF_G_TYPE, "ENDTAB"); }
int dxf::dxf_namBlocks() { return dxf_str(DXF_G_NAME, "BLOCKS"); }
int dxf::dxf_namEntities() { return dxf_str(DXF_G_NAME, "ENTITIES"); }
int dxf::dxf_namEof() { return dxf_str(DXF_G_TYPE, "EOF"); }

int dxf::dxf_endBlk() {
  if (_skipBlk) {
    _skipBlk = 0;
    return 1;
  }
  if (!_inBlk) {
    Msg.bug("dxf::dxf_endBlk: no block open");
    return 0;
  }
  _inBlk = 0;
  return dxf_str(DXF_G_TYPE, "ENDBLK");
}

int dxf::dxf_layCol() {
  return dxf_int(DXF_G_LAYER, DXF_LAY_LINES) && dxf_int(DXF_G_COLOR, DXF_COL_CYAN);
}

// ---------------------------------------------------------------- tables

int dxf::dxf_table(const char* name, int count) {
  if (!name || !find_key(name, keys_DXFlayer, 1, 0)) {
    Msg.warnf(
        "unknown table name {%s} calling dxf_table (table identifier part of one of four "
        "tables)",
        name ? name : "");
    return 0;
  }
  return dxf_str(DXF_G_TYPE, "TABLE") && dxf_str(DXF_G_NAME, name) && dxf_int(DXF_G_FLAGS, count);
}

int dxf::dxf_ltype(const char* name, int flags, const char* descr, int align, int count,
                   long double length) {
  if (!name || !find_key(name, keys_DXF, 1, 0)) {
    Msg.warnf(
        "unknown line type {%c} calling dxf_ltype(): bylayer choosen (line type definition "
        "part of linetype table in tables section)",
        name && *name ? *name : ' ');
    name = "BYLAYER";
  }
  return dxf_str(DXF_G_TYPE, "LTYPE") && dxf_str(DXF_G_NAME, name) && dxf_int(DXF_G_FLAGS, flags) &&
         dxf_str(DXF_G_DESCR, descr) && dxf_int(DXF_G_ALIGN, align) &&
         dxf_int(DXF_G_DASHES, count) && dxf_real(DXF_G_SIZE, length);
}

int dxf::dxf_layer(int name, int flags, int colour, const char* ltype) {
  return dxf_str(DXF_G_TYPE, "LAYER") && dxf_int(DXF_G_NAME, name) && dxf_int(DXF_G_FLAGS, flags) &&
         dxf_int(DXF_G_COLOR, colour) && dxf_str(DXF_G_LTYPE, ltype);
}

int dxf::dxf_style(const char* name, int flags, long double height, long double width,
                   long double oblique, int gen, long double lastHeight, const char* font,
                   const char* bigFont) {
  char low[FONT_LEN] = {0};
  for (int i = 0; font && font[i] && i < FONT_LEN - 1; ++i)
    low[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(font[i])));
  if (!find_key(low, keys_DXFfont, 1, 0)) {
    Msg.warnf("unknown font {%s} calling dxf_style(): 'monotext' selected", font ? font : "");
    font = "monotext";
  }
  return dxf_str(DXF_G_TYPE, "STYLE") && dxf_str(DXF_G_NAME, name) && dxf_int(DXF_G_FLAGS, flags) &&
         dxf_real(DXF_G_SIZE, height) && dxf_real(DXF_G_WIDTH, width) &&
         dxf_real(DXF_G_ANGLE, oblique) && dxf_int(DXF_G_GEN, gen) &&
         dxf_real(DXF_G_LASTH, lastHeight) && dxf_str(DXF_G_DESCR, font) &&
         dxf_str(DXF_G_BIGFNT, bigFont);
}

// ---------------------------------------------------------------- file frame

int dxf::dxf_header() {
  if (_sec != IN_NONE) {
    Msg.bug("dxf::dxf_header: header written twice");
    return 0;
  }
  _sec = IN_TABLES;
  int ok = dxf_secBeg() && dxf_namTables();
  ok = ok && dxf_table("LTYPE", 1) &&
       dxf_ltype("CONTINUOUS", DXF_FLAG_LTYPE, "Solid Line", DXF_LTYPE_ALIGN, 0, 0.0L) &&
       dxf_endTab();
  // Every layer the drawing uses is listed: a reader refuses entities on an unknown layer.
  ok = ok && dxf_table("LAYER", DXF_N_LAYERS);
  for (int l = 0; ok && l < DXF_N_LAYERS; ++l)
    ok = dxf_layer(l, DXF_FLAG_REF, DXF_COL_WHITE, "CONTINUOUS");
  ok = ok && dxf_endTab();
  ok = ok && dxf_table("STYLE", 1) &&
       dxf_style("STANDARD", DXF_FLAG_REF, 0.0L, 1.0L, 0.0L, 0, 3.0L, "iso3098", "") &&
       dxf_endTab();
  ok = ok && dxf_table("VIEW", 0) && dxf_endTab();
  ok = ok && dxf_secEnd() && dxf_secBeg() && dxf_namBlocks();
  _sec = IN_BLOCKS;
  return ok;
}

int dxf::dxf_endBlocks() {
  if (_sec != IN_BLOCKS) {
    Msg.bug("dxf::dxf_endBlocks: the BLOCKS section is not open");
    return 0;
  }
  if (_inBlk || _skipBlk) {
    Msg.bug("dxf::dxf_endBlocks: a block is still open");
    dxf_endBlk();
  }
  _sec = IN_BETWEEN;
  return dxf_secEnd();
}

int dxf::dxf_entities() {
  if (_sec != IN_BETWEEN) {
    Msg.bug("dxf::dxf_entities: the BLOCKS section is not ended");
    return 0;
  }
  _sec = IN_ENTITIES;
  return dxf_secBeg() && dxf_namEntities();
}

int dxf::dxf_eof() {
  if (_sec != IN_ENTITIES) {
    Msg.bug("dxf::dxf_eof: the ENTITIES section is not open");
    return 0;
  }
  _sec = IN_DONE;
  return dxf_secEnd() && dxf_namEof();
}

// ---------------------------------------------------------------- blocks and entities

const char* dxf::blk_name(const char* name) const {
  auto it = _blkOf.find(name ? name : "");
  return it == _blkOf.end() ? nullptr : it->second.c_str();
}

const char* dxf::new_blk(const char* name, int view) {
  std::string asked(name ? name : "");
  if (_blkOf.count(asked)) return nullptr;
  std::string base = asked.empty() ? "BLOCK" : asked;
  for (char& c : base)
    if (static_cast<unsigned char>(c) <= ' ' || std::strchr(BAD_NAME_CHARS, c)) c = '_';
  // Block names are compared without case: "m1" and "M1" would be one block to a reader.
  std::string blk = base;
  for (int k = 2;; ++k) {
    std::string key = blk;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (_blkKeys.insert(key).second) break;
    blk = base + "_" + std::to_string(k);
  }
  if (!view) _memBlk.push_back(asked);
  return _blkOf.emplace(asked, blk).first->second.c_str();
}

int dxf::entity_here() {
  if (_skipBlk || _inBlk || _sec == IN_ENTITIES) return 1;
  ++_nLost;
  return 0;
}

int dxf::dxf_block(int layer, long double elev, long double thick, int colour, const char* name,
                   int flags, long double x, long double y, long double z) {
  if (_skipBlk || _inBlk) {
    Msg.bug("dxf::dxf_block: a block is already open");
    return 0;
  }
  if (_sec != IN_BLOCKS) {
    Msg.warnf("block {%s} outside the BLOCKS section left out", name ? name : "");
    _skipBlk = 1;
    return 0;
  }
  const char* blk = new_blk(name, 0);
  if (!blk) {
    // A repaint during the export draws every member again: its block is there already.
    _skipBlk = 1;
    return 1;
  }
  _inBlk = 1;
  dxf_color(&colour);
  return dxf_str(DXF_G_TYPE, "BLOCK") && dxf_int(DXF_G_LAYER, layer) &&
         dxf_real(DXF_G_ELEV, elev) && dxf_real(DXF_G_THICK, thick) &&
         dxf_int(DXF_G_COLOR, colour) && dxf_str(DXF_G_NAME, blk) && dxf_int(DXF_G_FLAGS, flags) &&
         dxf_real(DXF_G_X, x) && dxf_real(DXF_G_X + 10, y) && dxf_real(DXF_G_X + 20, z);
}

int dxf::dxf_insert(int layer, int colour, const char* name, long double x, long double y,
                    long double z) {
  const char* blk = blk_name(name);
  if (!blk) return 1;  // no block of that name (a tetrahedron draws none): nothing to insert
  if (!entity_here()) return 0;
  dxf_color(&colour);
  return dxf_str(DXF_G_TYPE, "INSERT") && dxf_int(DXF_G_LAYER, layer) &&
         dxf_int(DXF_G_COLOR, colour) && dxf_str(DXF_G_NAME, blk) && dxf_real(DXF_G_X, x) &&
         dxf_real(DXF_G_X + 10, y) && dxf_real(DXF_G_X + 20, z);
}

// LINE with both ends in 3D: "3DLINE" is no entity a reader knows, so it would drop them all.
int dxf::dxf_3dline(int layer, int colour, long double x1, long double y1, long double z1,
                    long double x2, long double y2, long double z2) {
  if (!entity_here()) return 0;
  dxf_color(&colour);
  return dxf_str(DXF_G_TYPE, "LINE") && dxf_int(DXF_G_LAYER, layer) &&
         dxf_int(DXF_G_COLOR, colour) && dxf_real(DXF_G_X, x1) && dxf_real(DXF_G_X + 10, y1) &&
         dxf_real(DXF_G_X + 20, z1) && dxf_real(DXF_G_X2, x2) && dxf_real(DXF_G_X2 + 10, y2) &&
         dxf_real(DXF_G_X2 + 20, z2);
}

int dxf::dxf_3dlinePnt(int layer, int colour, const point& a, const point& b) {
  return dxf_3dline(layer, colour, a.x, a.y, a.z, b.x, b.y, b.z);
}

int dxf::dxf_line(int layer, int colour, long double x1, long double y1, long double x2,
                  long double y2) {
  if (!entity_here()) return 0;
  dxf_color(&colour);
  return dxf_str(DXF_G_TYPE, "LINE") && dxf_int(DXF_G_LAYER, layer) &&
         dxf_int(DXF_G_COLOR, colour) && dxf_real(DXF_G_X, x1) && dxf_real(DXF_G_X + 10, y1) &&
         dxf_real(DXF_G_X2, x2) && dxf_real(DXF_G_X2 + 10, y2);
}

int dxf::dxf_text(int layer, int colour, long double x, long double y, long double z,
                  long double height, const char* text, long double rotation) {
  if (!entity_here()) return 0;
  dxf_color(&colour);
  return dxf_str(DXF_G_TYPE, "TEXT") && dxf_int(DXF_G_LAYER, layer) &&
         dxf_int(DXF_G_COLOR, colour) && dxf_real(DXF_G_X, x) && dxf_real(DXF_G_X + 10, y) &&
         dxf_real(DXF_G_X + 20, z) && dxf_real(DXF_G_SIZE, height) && dxf_str(DXF_G_TEXT, text) &&
         dxf_real(DXF_G_ANGLE, rotation);
}

// ---------------------------------------------------------------- member blocks

int dxf::dxf_rgb2color(uint32_t colour) {
  uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  return static_cast<int>(1 + (r & 0xE0) + 4 * (g >> 5) + (b >> 6));
}

int dxf::dxf_prism(int colour, const point* pts, int n) {
  if (!pts || n < 1) return 0;
  int ok = 1;
  for (int i = 0; i < n && ok; ++i) {
    int j = (i + 1) % n;
    ok = dxf_3dlinePnt(DXF_LAY_LINES, colour, pts[i], pts[j]) &&
         dxf_3dlinePnt(DXF_LAY_LINES, colour, pts[i], pts[n + i]) &&
         dxf_3dlinePnt(DXF_LAY_LINES, colour, pts[n + i], pts[n + j]);
  }
  return ok;
}

int dxf::dxf_solid(const char* name, uint32_t winColour, const point* pts, int count) {
  return dxf_solid2(name, winColour, pts, count, nullptr, 0);
}

int dxf::dxf_solid2(const char* name, uint32_t winColour, const point* pts1, int count1,
                    const point* pts2, int count2) {
  // Checked once here, so a white member warns once and not once per line.
  int colour = dxf_rgb2color(winColour);
  dxf_color(&colour);
  if (!dxf_block(DXF_LAY_LINES, 0.0L, 0.0L, colour, name, DXF_FLAG_NONE, 0.0L, 0.0L, 0.0L))
    return 0;
  int ok = dxf_prism(colour, pts1, count1 / 2);
  if (pts2 && count2 > 0) ok = dxf_prism(colour, pts2, count2 / 2) && ok;
  return dxf_endBlk() && ok;
}

int dxf::dxf_insBlocks(int nLines) {
  for (const std::string& name : _memBlk)
    dxf_insert(DXF_LAY_LINES, DXF_COL_BYBLOCK, name.c_str(), 0.0L, 0.0L, 0.0L);
  if (nLines > 0)
    snprintf(msgBuf, MSGBUF_LEN, "%d blocks written to {%s}, %d member(s) as lines", get_nBlk(),
             _fileNme.c_str(), nLines);
  else
    snprintf(msgBuf, MSGBUF_LEN, "%d blocks written to {%s}", get_nBlk(), _fileNme.c_str());
  Msg.info();
  return get_nBlk();
}
