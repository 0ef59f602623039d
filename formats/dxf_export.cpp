// The headless wire-frame export: the members' axes as DXF lines, written in the order the
// plot window writes its drawing, so tests and batch tools get a drawing without a window.
#include <string>

#include "formats/dxf.h"
#include "formats/dxfCodes.h"
#include "foundation/Message.h"
#include "foundation/strFun.h"
#include "model/Model.h"

std::string dxf_fileName(const char* inpNme) {
  std::string name(inpNme ? inpNme : "");
  const char* ext = find_ext(name.c_str());
  if (ext && *ext == '.') name.resize(static_cast<std::size_t>(ext - name.c_str()));
  return name + ".dxf";
}

int export_dxfWire(Model* model, const int* iMem, int n) {
  const char* inp = Model::get_inpNme(model);
  if (!inp || !*inp) {
    Msg.err("No input file name to name the drawing after");
    return 0;
  }
  std::string name = dxf_fileName(inp);
  dxf d(model, name.c_str());
  if (!d.is_open()) return 0;
  int ok = d.dxf_header() && d.dxf_endBlocks() && d.dxf_entities();
  int nAll = model->get_memLst()->get_n();
  int count = iMem ? n : nAll;
  int nLines = 0, nSkip = 0;
  for (int k = 0; k < count && ok; ++k) {
    int i = iMem ? iMem[k] : k + 1;
    point a, b;
    if (i < 1 || i > nAll) {
      Msg.bugf("export_dxfWire: member [%d] out of range [1,%d]", i, nAll);
      continue;
    }
    if (!model->get_memJoiCoo(i, a, b)) {
      ++nSkip;  // a plate or solid has no single axis
      continue;
    }
    ok = d.dxf_3dlinePnt(DXF_LAY_LINES, DXF_COL_CYAN, a, b);
    ++nLines;
  }
  ok = ok && d.dxf_eof();
  if (nSkip) {
    Msg.warnf("%d elements without two end joints not drawn in {%s}", nSkip, name.c_str());
  }
  Msg.infof("%d member lines written to {%s}", nLines, name.c_str());
  return d.dxf_close() && ok;
}
