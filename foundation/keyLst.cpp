// The keyword tables of the readers and writers and their binary-search lookup.
#include "foundation/keyLst.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/strFun.h"

namespace {

// Whole-text comparison in the order the tables are sorted in (lower-cased spelling).
int cmp_lower(const char* s, const char* t) {
  for (;; ++s, ++t) {
    int a = std::tolower(static_cast<unsigned char>(*s));
    int b = std::tolower(static_cast<unsigned char>(*t));
    if (a != b) return a < b ? -1 : 1;
    if (!a) return 0;
  }
}

}  // namespace

int find_key(const char* word, const keyLst& table, int exact, int report) {
  if (!word || !*word) return 0;
  int nCmp = strLen(word);
  if (!exact && nCmp < 3) nCmp = 3;

  int lo = 1, hi = table.count;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    const char* key = table.key[mid];
    // Exact lookup steers by the tables' case-blind order, so that mixed-case tables such as
    // "ULK" (maxUC, UC) are searched correctly, and accepts only the identical spelling.
    int c = exact ? cmp_lower(word, key) : mystrnicmp(word, key, nCmp);
    if (c == 0) {
      if (!exact || std::strcmp(word, key) == 0) return mid;
      break;
    }
    if (c > 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  if (report) {
    Msg.errf("keyLst( %s): unknown key {%s}", table.name, word);
  }
  return 0;
}

const keyLst keys_ULK = {
    27, "ULK", {"",       "as",       "dead",      "detail",    "displacements", "file",
                "forces", "joints",   "list",      "loadings",  "lunbraced",     "materials",
                "maxUC",  "members",  "reactions", "releases",  "rename",        "rotate",
                "save",   "sections", "solve",     "stiffness", "stress",        "support",
                "UC",     "units",    "verify",    "weight"}};

const keyLst keys_STAAD = {
    34, "STAAD", {"",         "american",   "beta",        "british",    "but",        "check",
                  "code",     "constants",  "coordinates", "define",     "element",    "end",
                  "european", "fixed",      "fyld",        "incidences", "joint",      "loading",
                  "material", "member",     "pinned",      "prismatic",  "properties", "releases",
                  "section",  "selfweight", "shell",       "start",      "supports",   "table",
                  "tapered",  "thickness",  "units",       "uptable",    "user"}};

const keyLst keys_STAADsub = {
    17,
    "STAAD sub",
    {"", "alpha", "angle", "damping", "density", "e", "end", "g", "general", "isection",
     "isotropic", "pipe", "poisson", "pris", "strength", "table", "type", "units"}};

const keyLst keys_STAADsup = {3, "STAAD sup", {"", "but", "fixed", "pinned"}};

const keyLst keys_Section = {
    14,
    "Section",
    {"", "angle", "bar", "box", "channel", "cone", "pgdweb", "pipe", "plate", "plgirder",
     "prismatic", "taper", "tee", "tetra", "wflange"}};

const keyLst keys_rotLab = {3, "rotLab", {"", "rx", "ry", "rz"}};

const keyLst keys_flabel = {6, "flabel", {"", "Fx", "Fy", "Fz", "Mx", "My", "Mz"}};

const keyLst keys_SACS = {
    15,
    "SACS",
    {"", "CURR", "GRUP", "JOINT", "LCOMB", "LDCOMB", "LOAD", "LOADCN", "MEMBER", "OPTION", "PGRUP",
     "PLATE", "SECT", "SURFLD", "UNITI", "WAVE"}};

const keyLst keys_ROSAP = {
    12,
    "ROSAP",
    {"", "310", "421", "422", "424", "431", "451", "452", "453", "700", "701", "800", "810"}};

const keyLst keys_FEMAP = {11,
                           "FEMAP",
                           {"", "CQUAD4", "CTETRA", "CTRIA3", "FORCE", "GRID", "MAT1", "PSHELL",
                            "PSOLID", "RBE", "SPC", "SPC1"}};

const keyLst keys_wavTheory = {3, "wavTheoryLst", {"", "airy", "stokes5", "streamf"}};

const keyLst keys_DXF = {10,
                         "DXF",
                         {"", "BORDER", "BYBLOCK", "BYLAYER", "CENTER", "CONTINUOUS", "DASHDOT",
                          "DASHED", "DOT", "HIDDEN", "PHANTOM"}};

const keyLst keys_DXFfont = {
    7, "DXF-font", {"", "complex", "iso3098", "italic", "monotxt", "simplex", "txt", "vertical"}};

const keyLst keys_DXFlayer = {4, "DXF_layer", {"", "LAYER", "LTYPE", "STYLE", "VIEW"}};
