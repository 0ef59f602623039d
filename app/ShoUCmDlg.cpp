// The member unity-check detail: how one member's largest unity check comes about, from its
// buckling values to the forces, stresses, allowables and components where it occurs.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "app/ShoDlgs.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/fields.h"
#include "foundation/myMath.h"
#include "model/Model.h"
#include "plot/pltView.h"

namespace {
// Two tables describe the groups and edits, and the constructor builds the controls from them,
// storing each edit in _eds by its id so that put() can reach it. setup() checks the member number
// in the record, fills the three lists and calls refresh(), which works out forces, stresses and
// unity checks afresh at the load case and position kept in the member as _iMaxLoa and _maxPos. A
// member with no such load case stops setup() early and leaves the edits empty, and cleanup()
// relies on that. The number of segments is the one value written back, and it belongs to the
// whole model.
struct ucEdit {
  int group;  // index into ucGroups
  int id;
  const char* label;
  const char* filter;
};
struct ucGroup {
  int id;
  const char* caption;
  bool shownOnly;  // edits disabled and right-aligned
};
// ucEdit::group indexes this table, so its order must match the numbers in ucEdits. The groups are
// laid out two to a row: index 3 lands in row 1, column 1.
const ucGroup ucGroups[] = {
    {IDC_UC_PARAM, "Param", false},   {IDC_UC_FORCE, "Force", true},
    {IDC_UC_STRESS, "Stress", true},  {IDC_UC_ALLOW, "Allowable", true},
    {IDC_UC_COMP, "Component", true}, {IDC_UC_RESULT, "Result", true},
};
// Within a group, table order is screen order. The two edits without a label hold places in the
// last group: Uab, blank, Uv above blank, dist, Max. The six ids from IDC_UC_FX, IDC_UC_SFA,
// IDC_UC_AFA and IDC_UC_UAX must stay consecutive, because refresh() writes them as base + k.
const ucEdit ucEdits[] = {
    {0, IDC_UC_KY, "Ky", nullptr},        {0, IDC_UC_KZ, "Kz", nullptr},
    {0, IDC_UC_LY, "Ly", nullptr},        {0, IDC_UC_LZ, "Lz", nullptr},
    {0, IDC_UC_LUN, "Lun", nullptr},      {0, IDC_UC_RY, "rY", nullptr},
    {0, IDC_UC_RZ, "rZ", nullptr},        {0, IDC_UC_RT, "rT [mm]", nullptr},
    {0, IDC_UC_LBY, "lbY", nullptr},      {0, IDC_UC_LBZ, "lbZ", nullptr},
    {0, IDC_UC_NSEGM, "nSegm", FLT_UINT}, {0, IDC_UC_FY, "Fyield [MPa]", FLT_UINT},
    {1, IDC_UC_FX, "Fx", nullptr},        {1, IDC_UC_FX + 1, "Fy", nullptr},
    {1, IDC_UC_FX + 2, "Fz", nullptr},    {1, IDC_UC_FX + 3, "Mx", nullptr},
    {1, IDC_UC_FX + 4, "My", nullptr},    {1, IDC_UC_FX + 5, "Mz", nullptr},
    {2, IDC_UC_SFA, "fa", nullptr},       {2, IDC_UC_SFA + 1, "fby", nullptr},
    {2, IDC_UC_SFA + 2, "fbz", nullptr},  {2, IDC_UC_SFA + 3, "fvx", nullptr},
    {2, IDC_UC_SFA + 4, "fvy", nullptr},  {2, IDC_UC_SFA + 5, "fvz", nullptr},
    {3, IDC_UC_AFA, "Fa", nullptr},       {3, IDC_UC_AFA + 1, "Fby", nullptr},
    {3, IDC_UC_AFA + 2, "Fbz", nullptr},  {3, IDC_UC_AFA + 3, "Fvx", nullptr},
    {3, IDC_UC_AFA + 4, "Fvy", nullptr},  {3, IDC_UC_AFA + 5, "Fvz", nullptr},
    {4, IDC_UC_UAX, "Uax", nullptr},      {4, IDC_UC_UAX + 1, "Uby", nullptr},
    {4, IDC_UC_UAX + 2, "Ubz", nullptr},  {4, IDC_UC_UAX + 3, "Uvx", nullptr},
    {4, IDC_UC_UAX + 4, "Uvy", nullptr},  {4, IDC_UC_UAX + 5, "Uvz", nullptr},
    {5, IDC_UC_UAB, "Uab", nullptr},      {5, IDC_UC_EMPTY1, "", nullptr},
    {5, IDC_UC_UV, "Uv", nullptr},        {5, IDC_UC_EMPTY2, "", nullptr},
    {5, IDC_UC_DIST, "dist", nullptr},    {5, IDC_UC_MAX, "Max", nullptr},
};
constexpr int UC_COLS = 3;                   // edits per row within a group
constexpr long double MM = 1000.0L;          // radii of gyration are shown in mm
constexpr long double MPA = 1e-6L;           // pascals to MPa
constexpr long double UNIT_TOL = 1e-12L;     // a stress factor this close to 1/ksi is ksi
const char* const UC_WIDEST = "-00000.000";  // room for the widest value shown
constexpr int F_W = 4, F_D = 1, A_W = 3, U_W = 3, U_D = 3, P_D = 2;
}  // namespace

ShoUCmDlg::ShoUCmDlg(QWidget* parent, pltDlgRec* rec)
    : pltRecDlg(parent, DLG_UCDETAIL, "UC mem", rec) {
  auto* top = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  const int listIds[3] = {IDC_UC_LOA, IDC_UC_SEC, IDC_UC_MAT};
  const char* listLabels[3] = {"loa", "sec", "mat"};
  QComboBox** combos[3] = {&_loa, &_sec, &_mat};
  for (int k = 0; k < 3; ++k) {
    lists->addWidget(new QLabel(listLabels[k], this));
    QComboBox* c = *combos[k] = crt_combo(listIds[k], LOA_NAME_LEN);
    c->setEditable(false);
    lists->addWidget(c);
  }
  top->addLayout(lists);
  QGridLayout* grids[std::size(ucGroups)];
  int filled[std::size(ucGroups)] = {};
  auto* row = new QGridLayout;
  for (size_t g = 0; g < std::size(ucGroups); ++g) {
    auto* box = new QGroupBox(ucGroups[g].caption, this);
    box->setObjectName(QString::number(ucGroups[g].id));
    if (ucGroups[g].id == IDC_UC_FORCE) _force = box;
    if (ucGroups[g].id == IDC_UC_STRESS) _stress = box;
    grids[g] = new QGridLayout(box);
    row->addWidget(box, static_cast<int>(g / 2), static_cast<int>(g % 2));
  }
  top->addLayout(row);
  for (const ucEdit& u : ucEdits) {
    const ucGroup& g = ucGroups[u.group];
    // The slot is the distance from IDC_UC_KY, so that id must be the lowest of all and _eds must
    // reach up to the highest.
    QLineEdit* e = _eds[static_cast<size_t>(u.id - IDC_UC_KY)] =
        crt_edit(u.id, UC_EDIT_LIMIT, u.filter);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(UC_WIDEST));
    if (g.shownOnly) {
      e->setAlignment(Qt::AlignRight);
      // The distance is the one edit in the result groups that stays enabled.
      e->setEnabled(u.id == IDC_UC_DIST);
    }
    int& n = filled[u.group];
    // Each edit takes two columns, label and field: the fifth edit of a group has n = 4 and goes
    // to row 1, columns 2 and 3.
    grids[u.group]->addWidget(new QLabel(u.label, this), n / UC_COLS, 2 * (n % UC_COLS));
    grids[u.group]->addWidget(e, n / UC_COLS, 2 * (n % UC_COLS) + 1);
    ++n;
  }
  top->addWidget(crt_buttons(true));
  connect(ed(IDC_UC_KZ), &QLineEdit::textChanged, this, [this] { EvKzChange(); });
}

void ShoUCmDlg::put(int id, long double v, int width, int decimals) {
  set_rED(ed(id), v, width, decimals);
}

void ShoUCmDlg::setup() {
  Model* m = model();
  if (!m || !m->get_solved()) return;
  const int i = _rec->iMem;
  // chk_memIdx reports a bad index but still answers the count: the range is checked here.
  if (i < 1 || i > m->chk_memIdx(i)) return;
  memberStruct* mem = m->get_memPtr(i);
  char buf[LINE_LEN];
  std::snprintf(buf, sizeof buf, "member: %s", mem->_name);
  setWindowTitle(QString::fromLatin1(buf));
  _loa->clear();
  for (int l = 1; l <= m->get_loaLst()->get_n(); ++l) {
    std::snprintf(buf, sizeof buf, "%s: %s", m->get_loaNme(l), m->get_loaTit(l));
    _loa->addItem(QString::fromLatin1(buf));
  }
  // Without a governing load case there is nothing to detail, so only the title and the load list
  // are filled.
  if (!mem->_iMaxLoa) return;
  // Model numbers start at 1 and list rows at 0: load case 3 is row 2. The section and material
  // lists below follow the same rule, with 0 meaning none to select.
  _loa->setCurrentIndex(mem->_iMaxLoa - 1);
  _sec->clear();
  for (int s = 1; s <= m->get_secProLst()->get_n(); ++s)
    _sec->addItem(QString::fromLatin1(m->get_secProLst()->get_rec(s)->_name));
  if (mem->_iSecPro > 0) _sec->setCurrentIndex(mem->_iSecPro - 1);
  _mat->clear();
  for (int k = 1; k <= m->get_matLst()->get_n(); ++k)
    _mat->addItem(QString::fromLatin1(m->get_matLst()->get_rec(k)->_name));
  if (mem->_iMat > 0) _mat->setCurrentIndex(mem->_iMat - 1);
  refresh();
}

void ShoUCmDlg::refresh() {
  Model* m = model();
  const int i = _rec->iMem;
  if (!m || i < 1 || i > m->chk_memIdx(i)) return;
  memberStruct* mem = m->get_memPtr(i);
  put(IDC_UC_KY, mem->_Ky, F_W, P_D);
  put(IDC_UC_KZ, mem->_Kz, F_W, P_D);
  put(IDC_UC_LY, mem->_Ly, F_W, P_D);
  put(IDC_UC_LZ, mem->_Lz, F_W, P_D);
  put(IDC_UC_LUN, mem->_Lun, F_W, P_D);
  const long double* pri = m->get_memSecPro_priParPtr(i);
  if (!pri) {
    Msg.bug("shoUCmDlg::refresh(): pSecPri= 0");
    return;
  }
  // Radii are kept in metres and multiplied just for display: 0.1 becomes 100.
  put(IDC_UC_RY, pri[PP_RY] * MM, F_W, F_D);
  put(IDC_UC_RZ, pri[PP_RZ] * MM, F_W, F_D);
  put(IDC_UC_RT, pri[PP_RT] * MM, F_W, F_D);
  // A zero radius has no slenderness: the field stays empty rather than asking the user.
  ed(IDC_UC_LBY)->clear();
  ed(IDC_UC_LBZ)->clear();
  // The slenderness divides by the radius in metres, not by the millimetres shown: a length of 5
  // with a radius of 0.1 gives 50. The K factor is not part of it.
  if (!near_zero(pri[PP_RY])) put(IDC_UC_LBY, mem->_Ly / pri[PP_RY], F_W, P_D);
  if (!near_zero(pri[PP_RZ])) put(IDC_UC_LBZ, mem->_Lz / pri[PP_RZ], F_W, P_D);
  set_iED(ed(IDC_UC_NSEGM), m->nSegmnt, 1);
  put(IDC_UC_FY, m->get_memFy(i) * MPA, A_W, 0);
  m->set_momUnit(m->_fFor);
  char u[40], cap[LINE_LEN];
  m->str_forUnit(u);
  // Forces and moments share one unit factor, so the unit text is used twice: kN gives "force
  // [kN,kNm]".
  std::snprintf(cap, sizeof cap, "force [%s,%sm]", u, u);
  _force->setTitle(QString::fromLatin1(cap));
  const int L = mem->_iMaxLoa;
  const long double d = mem->_maxPos;
  if (!L) return;
  long double f[6] = {0, 0, 0, 0, 0, 0};
  m->get_memForSec(i, L, d, f, m->_fFor);
  for (int k = 0; k < 6; ++k) put(IDC_UC_FX + k, f[k], F_W, F_D);
  // Both factors are tiny, about 1.45e-7 for ksi and 1e-6 for MPa, so the comparison needs a
  // tolerance far below their gap. Any model factor other than ksi is shown in MPa.
  const bool ksi = near_zero(m->_fStr - 1.0L / KSI, UNIT_TOL);
  const long double sf = ksi ? 1.0L / KSI : MPA;
  std::snprintf(cap, sizeof cap, "stress [%s]", ksi ? "ksi" : "MPa");
  _stress->setTitle(QString::fromLatin1(cap));
  memStrRes r;
  // If the stresses cannot be worked out, the parameters and forces already written stay on
  // display.
  if (!m->cal_memStr(i, L, d, r)) return;
  // The result holds fa, fvy, fvz, fvx, fby, fbz; the dialog shows fa, fby, fbz, fvx, fvy, fvz.
  const long double s[6] = {r.str[0], r.str[4], r.str[5], r.str[3], r.str[1], r.str[2]};
  for (int k = 0; k < 6; ++k) put(IDC_UC_SFA + k, s[k] * sf, F_W, F_D);
  // Same order as the stresses above, so that each allowable stands in the place of its stress.
  // One shear allowable serves all three shear stresses.
  const long double a[6] = {r.Fa, r.Fb1, r.Fb2, r.Fv, r.Fv, r.Fv};
  for (int k = 0; k < 6; ++k) put(IDC_UC_AFA + k, a[k] * sf, A_W, F_D);
  const long double c[6] = {r.UCa, r.UCby, r.UCbz, r.UCvx, r.UCvy, r.UCvz};
  for (int k = 0; k < 6; ++k) put(IDC_UC_UAX + k, c[k], U_W, U_D);
  // Axial and bending parts add up, while of the shear parts just the largest counts. With 0.30,
  // 0.25 and 0.10 Uab is 0.65; with shears of 0.05, 0.20 and 0.10 Uv is 0.20, and Max shows 0.65.
  const long double uab = r.UCa + r.UCby + r.UCbz;
  const long double uv = std::max({r.UCvx, r.UCvy, r.UCvz});
  put(IDC_UC_UAB, uab, U_W, U_D);
  put(IDC_UC_UV, uv, U_W, U_D);
  put(IDC_UC_DIST, d, F_W, U_D);
  put(IDC_UC_MAX, std::max(uab, uv), F_W, U_D);
}

void ShoUCmDlg::EvKzChange() {
  if (_rec->iMem) Msg.info("Program: EdKz not implemented");
}

void ShoUCmDlg::cleanup() {
  int n = 0;
  Model* m = model();
  // Left empty (a member without results): nothing was shown, so nothing is read back.
  if (ed(IDC_UC_NSEGM)->text().trimmed().isEmpty()) return;
  if (get_iED(ed(IDC_UC_NSEGM), &n, 1, RULE_POS) && m) m->set_nSegmnt(n);
}
