// The plot window's Show, View and unity-check dialogs driven offscreen: what they do to the
// display records, the model and the message log, through OK and through Cancel.
#include "app/ShoDlgs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "analysis/Wave.h"
#include "app/ShoPlnDlg.h"
#include "foundation/desk/dlgSvc.h"
#include "model/Model.h"
#include "platform/ScriptedHost.h"
#include "tests/gui/deskTest.h"
#include "tests/plot/plotModel.h"

namespace {

// Replaces an edit's text with real key events: selectAll makes the first key overwrite the old
// text, and each key passes the edit's validator, which setText would bypass. ASSERT_NE ends only
// this helper on a null edit, so the calling test carries on after the failure.
void typeIn(QLineEdit* e, const char* txt) {
  ASSERT_NE(e, nullptr);
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, txt);
}

// The cast to QAbstractButton lets one helper serve push buttons, check boxes and radio buttons.
// click() runs the connected handlers before it returns, so a test can read the result on its next
// line. It ignores a disabled button but still works on a hidden one.
void press(ulkDlg* d, int id) {
  auto* b = qobject_cast<QAbstractButton*>(d->control(id));
  ASSERT_NE(b, nullptr) << id;
  b->click();
}

QLineEdit* edit(ulkDlg* d, int id) { return qobject_cast<QLineEdit*>(d->control(id)); }
QCheckBox* check(ulkDlg* d, int id) { return qobject_cast<QCheckBox*>(d->control(id)); }
// The id must name a line edit, since the result of the cast is used unchecked.
std::string text(ulkDlg* d, int id) { return edit(d, id)->text().toStdString(); }

// A row of joints along x with a free one, and a square in y = 3 of two sections; loadings
// LOADING_NAME15C (a name of 15 characters) and L2.
const char* const SHO_I =
    "units: m\n"
    "joints\n"
    "  F: 3.9 0 0 fxyzmxyz;  B: 4 0 0 fxyzmxyz;  C: 5 0 0;  D: 6 0 0;  E: 6.1 0 0 fxyzmxyz\n"
    "  P: 0 3 0 fxyzmxyz;  Q: 8 3 0 fxyzmxyz;  R: 8 3 4;  S: 0 3 4;  FREE: 9 9 9 fxyzmxyz\n"
    "units: MPa kg/m3\n"
    "materials S355: Fy= 355 e= 210000 nu= 0.3 dens= 7850\n"
    "units: mm\n"
    "sections\n"
    "  T1: pipe od= 200 wt= 10\n"
    "  T2: pipe od= 300 wt= 10\n"
    "units: m\n"
    "members\n"
    "  BC: B C sec= T1 mat= S355\n"
    "  CD: C D\n"
    "  DE: D E\n"
    "  CG: C R\n"
    "  PQ: P Q\n"
    "  QR: Q R sec= T2\n"
    "  RS: R S\n"
    "  SP: S P sec= T1\n"
    "units: kN kNm m\n"
    "loadings LOADING_NAME15C: sway\n"
    "joint load S: Fx= 10\n"
    "loadings L2: down\n"
    "joint load R: Fz= -20\n";

// The frame, a model of SHO_I in a plot view, and the record its dialogs get.
struct ShoDesk : Desk {
  PlotModel pm;
  // Points at the model that pm.load returned, so it is valid only after load().
  Model* m = nullptr;
  std::unique_ptr<RecView> rv;
  // Its view pointer leads into rv, so the record is usable only between load() and the reset of
  // rv in TearDown.
  pltDlgRec rec;
  // Counts the calls of rec.refresh, which stands in for a redraw of the plot window.
  int refreshed = 0;

  // Must run first in each test: it fills m, rv and rec, which the dialogs and the other helpers
  // use. The order matters, because the view is built on the loaded model and the record points
  // into the view.
  void load(const std::string& text, bool solve) {
    // A solve without the progress dialog runs only where no frame is: under a host without.
    ScriptedHost sh;
    set_host(&sh);
    m = &pm.load(text, solve);
    // The desktop host has to be back before sh goes out of scope, or the host pointer would refer
    // to a dead object. The dialogs that the test opens later also need it.
    set_host(get_qtHost());
    rv = std::make_unique<RecView>(*m, 400, 300);
    rv->paint();
    rec.view = &rv->view;
    rec.refresh = [this](bool) { ++refreshed; };
  }
  // The answerer goes first because its lambdas may capture locals of a test that has already
  // ended. The view goes before the desk is taken down, while the model it was built on still
  // exists.
  void TearDown() override {
    get_qtHost()->set_dlgAnswerer(nullptr);
    rv.reset();
    Desk::TearDown();
  }
  // Sets what plays the user for dialogs run through the host; it stays installed until the next
  // call replaces it. Each answerer here ends by pressing OK or Cancel, and that button's id is
  // what the dialog run then returns.
  void answer(std::function<void(ulkDlg*)> f) { get_qtHost()->set_dlgAnswerer(std::move(f)); }
  // Lists the joints whose flag the plane filter has set, in joint number order, so expected lists
  // follow the deck: F, B, C, D, E, P, Q, R, S, FREE. With no filter in force that makes 10 names.
  std::vector<std::string> inPlane() {
    std::vector<std::string> r;
    for (int i = 1; i <= m->get_joiLst()->get_n(); ++i)
      if (*rv->view._joiInPln.at(i)) r.emplace_back(m->get_joiNme(i));
    return r;
  }
};

using names = std::vector<std::string>;

}  // namespace

// ------------------------------------------------------------------------------ Show Plane

TEST_F(ShoDesk, showPlaneGlobalSlabAppliesAsTypedAndTheRecordKeepsIt) {
  load(SHO_I, false);
  ShoPlnDlg d(frm.get(), &rec);
  d.show_dlg();
  EXPECT_TRUE(d.has_window());
  EXPECT_FALSE(d.isModal());
  EXPECT_EQ(d.windowTitle(), "Show Plane");
  EXPECT_EQ(text(&d, IDC_PLN_THICK), "0.10");
  typeIn(edit(&d, IDC_PLN_THICK), "2");
  typeIn(edit(&d, IDC_PLN_X), "5");
  EXPECT_TRUE(check(&d, IDC_PLN_XON)->isChecked());
  // A slab 2 thick about x = 5 reaches from 4 to 6 with its faces included: B (4), C (5) and D (6)
  // are in, F (3.9) and E (6.1) just out. Typing the coordinate has also checked the x box,
  // without a click on it.
  EXPECT_EQ(inPlane(), (names{"B", "C", "D"}));
  EXPECT_GT(refreshed, 0);
  EXPECT_TRUE(d.control(DLG_IDOK)->isVisible());
  // Part-in: a member with one joint in shows; complete-in: only members wholly in.
  const int pq = m->get_iMem("PQ"), cg = m->get_iMem("CG"), bc = m->get_iMem("BC");
  // Brings the visibility flags in line with the new filter before they are read. CG runs from C
  // at x = 5, inside the slab, to R at x = 8, outside it, so it shows only under part-in.
  rv->view.upd_joiVis();
  EXPECT_TRUE(*rv->view._memVis.at(cg));
  press(&d, IDC_PLN_COMPLIN);
  EXPECT_TRUE(qobject_cast<QRadioButton*>(d.control(IDC_PLN_COMPLIN))->isChecked());
  EXPECT_FALSE(qobject_cast<QRadioButton*>(d.control(IDC_PLN_PARTIN))->isChecked());
  // PQ has its joints at x = 0 and 8, both outside the slab, while BC has them at 4 and 5, both
  // inside.
  EXPECT_FALSE(*rv->view._memVis.at(pq));
  EXPECT_TRUE(*rv->view._memVis.at(bc));
  // Cancel keeps what the dialog showed, and the filter stays.
  press(&d, DLG_IDCANCEL);
  EXPECT_FALSE(d.has_window());
  // A reference into the view's record, so the checks below read what the closing dialog wrote.
  // The typed 5 and 2 are exact in binary, which is why plain equality will do.
  const plnSetDD& r = rv->view._SPDD;
  EXPECT_EQ(r._xOn, 1);
  EXPECT_EQ(r._x, 5.0L);
  EXPECT_EQ(r._thick, 2.0L);
  EXPECT_EQ(r._complIn, 1);
  EXPECT_EQ(r._partIn, 0);
  EXPECT_EQ(inPlane(), (names{"B", "C", "D"}));
  // Shown again: set up afresh from the record.
  d.show_dlg();
  // Values set up from the record show two decimals here; a coordinate that comes from a pick or a
  // key step shows three.
  EXPECT_EQ(text(&d, IDC_PLN_X), "5.00");
  EXPECT_EQ(text(&d, IDC_PLN_THICK), "2.00");
  // Unchecking does not apply; All restores every joint and closes.
  press(&d, IDC_PLN_XON);
  EXPECT_FALSE(check(&d, IDC_PLN_XON)->isChecked());
  // The slab applied earlier is still in force, so B, C and D remain until something applies the
  // plane again.
  EXPECT_EQ(inPlane().size(), 3u);
  press(&d, IDC_PLN_ALL);
  EXPECT_FALSE(d.has_window());
  EXPECT_EQ(inPlane().size(), 10u);
}

TEST_F(ShoDesk, showPlanePicksFillTheNamesAndApplyOnTheThird) {
  load(SHO_I, false);
  ShoPlnDlg d(frm.get(), &rec);
  d.show_dlg();
  d.set_joi(m->get_iJoi("P"));
  d.set_joi(m->get_iJoi("Q"));
  EXPECT_EQ(inPlane().size(), 10u) << "two joints define nothing yet";
  d.set_joi(m->get_iJoi("R"));
  EXPECT_TRUE(check(&d, IDC_PLN_JOION)->isChecked());
  EXPECT_EQ(text(&d, IDC_PLN_JOI1), "P");
  EXPECT_EQ(text(&d, IDC_PLN_JOI1 + 1), "Q");
  EXPECT_EQ(text(&d, IDC_PLN_JOI1 + 2), "R");
  // P, Q and R all have y = 3, and so has S, which joins the result without having been picked.
  // The row of joints at y = 0 and FREE at y = 9 lie well outside the thin slab.
  EXPECT_EQ(inPlane(), (names{"P", "Q", "R", "S"}));
  // A fourth pick starts at the first edit again.
  d.set_joi(m->get_iJoi("C"));
  EXPECT_EQ(text(&d, IDC_PLN_JOI1), "C");
  // With a global box checked a pick gives its coordinate instead.
  press(&d, IDC_PLN_JOION);
  // The ids of the three axis boxes follow each other as x, y, z, so + 2 is the z box; the
  // coordinate edits are numbered the same way.
  press(&d, IDC_PLN_XON + 2);
  d.set_joi(m->get_iJoi("R"));
  EXPECT_EQ(text(&d, IDC_PLN_X + 2), "4.000");
  // R and S are the joints at z = 4; the others lie at 0 or, for FREE, at 9.
  EXPECT_EQ(inPlane(), (names{"R", "S"}));
  press(&d, DLG_IDOK);
  EXPECT_FALSE(d.has_window());
  EXPECT_EQ(rv->view._SPDD._z, 4.0L);
  EXPECT_EQ(rv->view._SPDD._joiOn, 0);
  // The name from the fourth pick is stored although the joints box is off, so the record keeps
  // names that are not in use.
  EXPECT_STREQ(rv->view._SPDD._sJoi[0], "C");
}

TEST_F(ShoDesk, showPlaneParallelMembersRefusedAndOkHidden) {
  // CG2 joins the same two joints as CG in the opposite direction, so both members lie on one line
  // and many planes pass through them.
  load(SHO_I + std::string("members\n  CG2: R C\n"), false);
  ShoPlnDlg d(frm.get(), &rec);
  d.show_dlg();
  // Empties the log so that the count below sees only what the two picks report.
  Msg.clear();
  d.set_mem(m->get_iMem("CG"));
  d.set_mem(m->get_iMem("CG2"));
  EXPECT_EQ(text(&d, IDC_PLN_MEM1), "CG");
  EXPECT_EQ(text(&d, IDC_PLN_MEM1 + 1), "CG2");
  EXPECT_EQ(count(logText(), "Cannot define elevation: parallel members given {CG,CG2}"), 1)
      << logText();
  EXPECT_FALSE(d.control(DLG_IDOK)->isVisible());
  EXPECT_EQ(inPlane().size(), 10u) << "no slab: every joint";
  // OK does not close an invalid plane; Enter in the plot neither.
  press(&d, DLG_IDOK);
  // The press did reach the button, since click() works on a hidden one; it is the dialog's own
  // check of the plane that keeps it open.
  EXPECT_TRUE(d.has_window());
  d.evReturn();
  EXPECT_TRUE(d.has_window());
  // Two members that span a plane: the square's two sides.
  typeIn(edit(&d, IDC_PLN_MEM1), "PQ");
  // PQ and RS are parallel too, but they run on separate lines, at z = 0 and z = 4, so exactly one
  // plane, y = 3, holds both. What counts is whether the members fix a plane, not their directions
  // alone.
  typeIn(edit(&d, IDC_PLN_MEM1 + 1), "RS");
  d.evReturn();
  EXPECT_FALSE(d.has_window());
  EXPECT_EQ(inPlane(), (names{"P", "Q", "R", "S"}));
}

// The plot's arrow keys step the checked planes, Up and Down grow and shrink the slab.
TEST_F(ShoDesk, showPlaneMovesWithTheKeys) {
  load(SHO_I, false);
  // Made as the plot window makes it: through the desktop's maker, a child of the window.
  shoPlnDlgIf* made = make_shoPlnDlg(frm.get(), &rec);
  auto* dp = dynamic_cast<ShoPlnDlg*>(made);
  ASSERT_NE(dp, nullptr);
  // Deletes the dialog at the end of the test, ahead of the frame. Qt takes a deleted child off
  // its parent's list, so the frame does not delete it again.
  std::unique_ptr<ShoPlnDlg> own(dp);
  ShoPlnDlg& d = *dp;
  d.show_dlg();
  typeIn(edit(&d, IDC_PLN_THICK), "0.4");
  typeIn(edit(&d, IDC_PLN_X), "3");
  // The slab from 2.8 to 3.2 holds no joint: the nearest, F, is at 3.9.
  EXPECT_EQ(inPlane(), names{});
  d.mov_plane(1.0L, 0);  // Right
  EXPECT_EQ(text(&d, IDC_PLN_X), "4.000");
  EXPECT_EQ(rv->view._SPDD._x, 4.0L);
  // One step to the right puts the slab at 3.8 to 4.2, which takes in F (3.9) and B (4).
  EXPECT_EQ(inPlane(), (names{"F", "B"}));
  d.mov_plane(0, 1);  // Up
  EXPECT_EQ(text(&d, IDC_PLN_THICK), "0.420");
  // Up makes the slab 5 % thicker, 0.4 * 1.05 = 0.42, and Down makes it 5 % thinner, 0.42 * 0.95 =
  // 0.399. Up followed by Down therefore does not return to 0.4. The products are not exact in
  // binary, hence the tolerance.
  EXPECT_NEAR(static_cast<double>(rv->view._SPDD._thick), 0.42, 1e-15);
  d.mov_plane(0, -1);  // Down
  EXPECT_NEAR(static_cast<double>(rv->view._SPDD._thick), 0.399, 1e-15);
  d.mov_plane(-2.0L, 0);  // Left twice over
  EXPECT_EQ(text(&d, IDC_PLN_X), "2.000");
  EXPECT_EQ(inPlane(), names{});
}

// Fields shown rounded keep the record's exact value unless the user changes them.
TEST_F(ShoDesk, roundedFieldsKeepTheRecordsExactValue) {
  load(SHO_I, true);
  struct Case {
    const char* what;
    int (*run)(pltDlgRec&);
    std::function<void(pltView&)> set;
    std::function<long double(pltView&)> get;
    // Chosen so that the displayed text loses digits, as 0.7125 does in a field with two decimals.
    // The checks use exact equality, so a value read back from its rounded text would fail.
    long double v;
  } cases[] = {
      {"deformation scale", run_pltDlg<DLG_SHOLOADING>,
       [](pltView& v) { v._SLDD._rDefScale = 0.04L; },
       [](pltView& v) { return v._SLDD._rDefScale; }, 0.04L},
      {"scale near the sentinel", run_pltDlg<DLG_SHOLOADING>,
       [](pltView& v) { v._SLDD._rDefScale = 0.96L; },
       [](pltView& v) { return v._SLDD._rDefScale; }, 0.96L},
      {"grid", run_pltDlg<DLG_SHOLOADING>, [](pltView& v) { v._SLDD._grid = 0.125L; },
       [](pltView& v) { return v._SLDD._grid; }, 0.125L},
      {"joint UC limit", run_pltDlg<DLG_SHOJOINT>, [](pltView& v) { v._SJDD._UClim = 0.725L; },
       [](pltView& v) { return v._SJDD._UClim; }, 0.725L},
      {"member UC limit", run_pltDlg<DLG_SHOMEMBER>, [](pltView& v) { v._SMDD._UClim = 0.7125L; },
       [](pltView& v) { return v._SMDD._UClim; }, 0.7125L},
  };
  for (const Case& c : cases)
    for (int button : {DLG_IDOK, DLG_IDCANCEL}) {
      // Set afresh for each button, so the Cancel run does not depend on what the OK run left in
      // the record.
      c.set(rv->view);
      answer([button](ulkDlg* d) { press(d, button); });
      EXPECT_EQ(c.run(rec), button) << c.what;
      EXPECT_EQ(c.get(rv->view), c.v) << c.what << " " << button;
    }
  // The modeless plane dialog: thickness and coordinate.
  ShoPlnDlg d(frm.get(), &rec);
  rv->view._SPDD._thick = 0.004L;
  rv->view._SPDD._xOn = 1;
  rv->view._SPDD._x = 1.0L / 3;
  d.show_dlg();
  // Read back from this text the thickness would become 0, and 1/3 has no exact decimal text at
  // all; both must come through the dialog unchanged.
  EXPECT_EQ(text(&d, IDC_PLN_THICK), "0.00");
  press(&d, DLG_IDCANCEL);
  EXPECT_EQ(rv->view._SPDD._thick, 0.004L);
  EXPECT_EQ(rv->view._SPDD._x, 1.0L / 3);
  // A changed text is read as typed.
  d.show_dlg();
  typeIn(edit(&d, IDC_PLN_THICK), "0.5");
  press(&d, DLG_IDOK);
  EXPECT_EQ(rv->view._SPDD._thick, 0.5L);
}

// ------------------------------------------------------------------------------ Show Loading

TEST_F(ShoDesk, showLoadingSwitchesTheLoadingAtOnceAndWaveChecksFollowIt) {
  load(SHO_I, true);
  // Only loading 2 gets a wave, so the wave boxes and the grid edit should be enabled for it and
  // greyed for loading 1.
  m->get_loaLst()->get_rec(2)->_loaWave = get_anaHooks().new_wave(m);
  ASSERT_NE(m->get_loaLst()->get_rec(2)->_loaWave, nullptr);
  answer([this](ulkDlg* d) {
    auto* list = qobject_cast<QComboBox*>(d->control(IDC_LOA_LIST));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "LOADING_NAME15C: sway");
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_TRUE(check(d, IDC_LOA_DEFORMED)->isEnabled());
    EXPECT_TRUE(edit(d, IDC_LOA_SCALE)->isEnabled());
    for (int k = 0; k < N_LOA_WAVECHK; ++k) EXPECT_FALSE(check(d, IDC_LOA_VELX + k)->isEnabled());
    list->setCurrentIndex(1);
    EXPECT_EQ(m->get_iCurLoa(), 2) << "at once";
    for (int k = 0; k < N_LOA_WAVECHK; ++k) EXPECT_TRUE(check(d, IDC_LOA_VELX + k)->isEnabled());
    EXPECT_TRUE(edit(d, IDC_LOA_GRID)->isEnabled());
    // Checked while loading 2 is current. Going back to loading 1 greys the box but keeps its
    // state, which is why _velAcc[4] is 1 after OK.
    check(d, IDC_LOA_VELX + 4)->click();
    list->setCurrentIndex(0);
    EXPECT_EQ(m->get_iCurLoa(), 1);
    for (int k = 0; k < N_LOA_WAVECHK; ++k) EXPECT_FALSE(check(d, IDC_LOA_VELX + k)->isEnabled());
    EXPECT_FALSE(edit(d, IDC_LOA_GRID)->isEnabled());
    check(d, IDC_LOA_ORIGINAL)->click();
    // A negative scale cannot be typed; an invalid one keeps the dialog open.
    typeIn(edit(d, IDC_LOA_SCALE), "1..2");
    // The edit lets the second point through, so it is the conversion on OK that fails: it logs
    // one message and leaves the dialog open for the next try.
    press(d, DLG_IDOK);
    EXPECT_TRUE(d->isVisible());
    typeIn(edit(d, IDC_LOA_SCALE), "25");
    press(d, DLG_IDOK);
  });
  EXPECT_EQ(run_pltDlg<DLG_SHOLOADING>(rec), DLG_IDOK);
  // A reference, so the checks after the second run see the name which that run stored.
  const loaSetDD& r = rv->view._SLDD;
  EXPECT_STREQ(r._name, "LOADING_NAME15C");
  EXPECT_EQ(r._undeformed, 0);
  EXPECT_EQ(r._velAcc[4], 1);
  EXPECT_EQ(r._rDefScale, 25.0L);
  EXPECT_EQ(count(logText(), "Error converting {1..2}"), 1) << logText();
  // Cancel after choosing L2: the model's loading changed at once, the record's name follows.
  answer([](ulkDlg* d) {
    EXPECT_EQ(text(d, IDC_LOA_SCALE), "25") << "above 10 without decimals";
    qobject_cast<QComboBox*>(d->control(IDC_LOA_LIST))->setCurrentIndex(1);
    press(d, DLG_IDCANCEL);
  });
  EXPECT_EQ(run_pltDlg<DLG_SHOLOADING>(rec), DLG_IDCANCEL);
  EXPECT_STREQ(r._name, "L2");
  EXPECT_EQ(m->get_iCurLoa(), 2);
  EXPECT_GE(refreshed, 2);
}

TEST_F(ShoDesk, unsolvedModelDisablesResultsInLoadingAndMember) {
  load(SHO_I, false);
  answer([](ulkDlg* d) {
    EXPECT_FALSE(check(d, IDC_LOA_DEFORMED)->isEnabled());
    EXPECT_FALSE(edit(d, IDC_LOA_SCALE)->isEnabled());
    press(d, DLG_IDCANCEL);
  });
  run_pltDlg<DLG_SHOLOADING>(rec);
  answer([](ulkDlg* d) {
    for (int k = 0; k < MEM_NFLAGS; ++k) {
      // A 0 marks a flag that has no check box in the dialog.
      if (!memFlagIds[k]) continue;
      // Relies on the numbering of the ids: the boxes that need results start at IDC_MEM_UCON, and
      // the ones below it work without a solution.
      const bool result = memFlagIds[k] >= IDC_MEM_UCON;
      EXPECT_EQ(check(d, memFlagIds[k])->isEnabled(), !result) << memFlagIds[k];
    }
    press(d, DLG_IDCANCEL);
  });
  run_pltDlg<DLG_SHOMEMBER>(rec);
}

// The layout's boxes that nothing reads are there, but greyed, as is Help.
TEST_F(ShoDesk, unboundLayoutControlsAreGreyed) {
  // Solved, so that a greyed box cannot be put down to missing results.
  load(SHO_I, true);
  answer([](ulkDlg* d) {
    for (int id : std::initializer_list<int>{IDC_JOI_MAXDIS, IDC_JOI_DISON, IDC_JOI_DISLIM,
                                             IDC_JOI_ROTON, IDC_JOI_ROTLIM, DLG_IDHELP}) {
      ASSERT_NE(d->control(id), nullptr) << id;
      EXPECT_FALSE(d->control(id)->isEnabled()) << id;
    }
    press(d, DLG_IDCANCEL);
  });
  run_pltDlg<DLG_SHOJOINT>(rec);
  answer([](ulkDlg* d) {
    for (int id :
         std::initializer_list<int>{IDC_MEM_CM, IDC_MEM_CM + 1, IDC_MEM_CM + 2, DLG_IDHELP}) {
      ASSERT_NE(d->control(id), nullptr) << id;
      EXPECT_FALSE(d->control(id)->isEnabled()) << id;
    }
    press(d, DLG_IDCANCEL);
  });
  run_pltDlg<DLG_SHOMEMBER>(rec);
}

// Each control id names exactly one widget of its dialog: the record file, playback and the
// tests find controls by these names, while the dialogs keep them as members.
TEST_F(ShoDesk, everyControlIdNamesOneWidget) {
  load(SHO_I, true);
  // Expands runs of {first id, count} into single ids: {IDC_MEM_CM, 3} gives IDC_MEM_CM, + 1 and +
  // 2.
  auto ids = [](std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> r;
    for (auto [first, n] : runs)
      for (int k = 0; k < n; ++k) r.push_back(first + k);
    return r;
  };
  std::vector<int> memIds = ids({{IDC_MEM_LUN, 1}, {IDC_MEM_CM, 3}, {IDC_MEM_UCLIM, 2}});
  for (int id : memFlagIds)
    if (id) memIds.push_back(id);
  const struct Case {
    const char* what;
    int (*run)(pltDlgRec&);
    std::vector<int> ids;
  } cases[] = {
      {"loading", run_pltDlg<DLG_SHOLOADING>,
       ids({{IDC_LOA_LIST, 4}, {IDC_LOA_VELX, N_LOA_WAVECHK}, {IDC_LOA_GRID, 1}})},
      {"joint", run_pltDlg<DLG_SHOJOINT>,
       ids({{IDC_JOI_NAME, 5}, {IDC_JOI_DX, 7}, {IDC_JOI_MAXUC, 8}})},
      {"member", run_pltDlg<DLG_SHOMEMBER>, memIds},
      {"sections", run_pltDlg<DLG_SHOSECPRO>, ids({{IDC_SEC_SHOW, 4}})},
      {"view", run_pltDlg<DLG_VIEWSET>, ids({{IDC_VIE_AUTOZOOM, 5}})},
      {"unity check", [](pltDlgRec& r) { return run_dlg<DLG_UCDETAIL>(r); },
       ids({{IDC_UC_PARAM, IDC_UC_FY - IDC_UC_PARAM + 1},
            {IDC_UC_FX, 6},
            {IDC_UC_SFA, 6},
            {IDC_UC_AFA, 6},
            {IDC_UC_UAX, 6},
            {IDC_UC_UAB, IDC_UC_MAX - IDC_UC_UAB + 1}})},
  };
  // Returns the ids that do not match exactly one widget, so a missing control and a doubled name
  // are both caught. The search covers nested children, such as controls inside a group box.
  auto unnamed = [](const QWidget* d, const std::vector<int>& want) {
    std::vector<int> bad;
    for (int id : want)
      if (d->findChildren<QWidget*>(QString::number(id)).size() != 1) bad.push_back(id);
    return bad;
  };
  for (const Case& c : cases) {
    // Starts with an id that no list contains, so a dialog that never reached the answerer fails
    // the check instead of passing with an empty list.
    std::vector<int> bad = {-1};
    answer([&](ulkDlg* d) {
      bad = unnamed(d, c.ids);
      press(d, DLG_IDCANCEL);
    });
    c.run(rec);
    EXPECT_EQ(bad, std::vector<int>{}) << c.what;
  }
  ShoPlnDlg plane(frm.get(), &rec);
  // The plane dialog is modeless and needs no answerer; its controls exist from construction,
  // before it is shown.
  EXPECT_EQ(unnamed(&plane, ids({{IDC_PLN_LIST, 1},
                                 {IDC_PLN_XON, 3},
                                 {IDC_PLN_X, 3},
                                 {IDC_PLN_MEMON, 7},
                                 {IDC_PLN_THICK, 4}})),
            std::vector<int>{});
}

// ------------------------------------------------------------------------------ Show Joint

TEST_F(ShoDesk, showJointFreeSelectsFreeJointsAndCancelKeepsChecks) {
  load(SHO_I, false);
  answer([this](ulkDlg* d) {
    EXPECT_EQ(text(d, IDC_JOI_UCLIM), "0.7");
    check(d, IDC_JOI_FREE)->click();
    dynList<jointStruct>* l = m->get_joiLst();
    EXPECT_EQ(l->nSelected, 2) << "F and FREE have no member";
    EXPECT_TRUE(l->selected(m->get_iJoi("F")));
    EXPECT_TRUE(l->selected(m->get_iJoi("FREE")));
    // A second click clears the selection again. The third click leaves the box checked, so that
    // Cancel has a state to keep.
    check(d, IDC_JOI_FREE)->click();
    EXPECT_EQ(l->nSelected, 0);
    check(d, IDC_JOI_FREE)->click();
    check(d, IDC_JOI_DX + 2)->click();
    check(d, IDC_JOI_MAXUC)->click();
    typeIn(edit(d, IDC_JOI_UCLIM), "0.9");
    press(d, DLG_IDCANCEL);
  });
  EXPECT_EQ(run_pltDlg<DLG_SHOJOINT>(rec), DLG_IDCANCEL);
  const joiSetDD& r = rv->view._SJDD;
  // Cancel stores the check boxes but not the typed limit: 0.9 is dropped and 0.7 stays. _maxUC
  // ends at 0 because its box was checked when the dialog opened and the click cleared it.
  EXPECT_EQ(r._free, 1);
  EXPECT_EQ(r._dis[2], 1);
  EXPECT_EQ(r._maxUC, 0);
  EXPECT_EQ(r._UClim, 0.7L) << "numbers only on OK";
  EXPECT_EQ(m->get_joiLst()->nSelected, 2);
}

// ------------------------------------------------------------------------------ Show Member

TEST_F(ShoDesk, showMemberSegmentsAndLimit) {
  load(SHO_I, true);
  answer([](ulkDlg* d) {
    EXPECT_EQ(text(d, IDC_MEM_NSEGM), "4");
    EXPECT_EQ(text(d, IDC_MEM_UCLIM), "0.70");
    EXPECT_TRUE(check(d, IDC_MEM_UCON)->isEnabled());
    typeIn(edit(d, IDC_MEM_NSEGM), "0");
    // The rule is more than 0 segments, so OK is refused with one message and the dialog stays up;
    // 6 then passes without another.
    press(d, DLG_IDOK);
    EXPECT_TRUE(d->isVisible());
    typeIn(edit(d, IDC_MEM_NSEGM), "6");
    check(d, memFlagIds[MEM_THICKNESS])->click();
    check(d, memFlagIds[MEM_NAME])->click();
    press(d, DLG_IDOK);
  });
  EXPECT_EQ(run_pltDlg<DLG_SHOMEMBER>(rec), DLG_IDOK);
  EXPECT_EQ(count(logText(), "invalid int {0} > 0 required"), 1) << logText();
  EXPECT_EQ(m->nSegmnt, 6);
  EXPECT_EQ(rv->view._SMDD._flg[MEM_THICKNESS], 0);
  EXPECT_EQ(rv->view._SMDD._flg[MEM_NAME], 1);
  // A limit of 0 passes OK's rule but not the clean-up's: reported, and stored as 0.
  Msg.clear();
  answer([](ulkDlg* d) {
    typeIn(edit(d, IDC_MEM_UCLIM), "0");
    press(d, DLG_IDOK);
  });
  EXPECT_EQ(run_pltDlg<DLG_SHOMEMBER>(rec), DLG_IDOK);
  EXPECT_EQ(rv->view._SMDD._UClim, 0.0L);
  EXPECT_EQ(count(logText(), "invalid real {0} > 0.0 required"), 1) << logText();
}

// ------------------------------------------------------------------------------ Sections

TEST_F(ShoDesk, sectionsMoveBetweenListsAndInvertTwiceRestores) {
  load(SHO_I, false);
  // Reads the show flag of each section in section order, T1 then T2, with 1 for shown and 0 for
  // hidden.
  auto shown = [this] {
    std::vector<int> r;
    for (int k = 1; k <= rv->view._secSho.nelm(); ++k) r.push_back(*rv->view._secSho.at(k));
    return r;
  };
  answer([&, this](ulkDlg* d) {
    auto* sd = static_cast<ShoSecProDlg*>(d);
    QListWidget* show = qobject_cast<QListWidget*>(sd->control(IDC_SEC_SHOW));
    QListWidget* hide = qobject_cast<QListWidget*>(sd->control(IDC_SEC_HIDE));
    ASSERT_EQ(show->count(), 2);
    EXPECT_EQ(hide->count(), 0);
    // Selecting an entry is itself the move. The entry leaves its list at once and the indexes
    // there shift, so each later step fetches its item anew.
    show->item(0)->setSelected(true);  // T1 moves at once
    EXPECT_EQ(show->count(), 1);
    ASSERT_EQ(hide->count(), 1);
    EXPECT_EQ(hide->item(0)->text(), "T1");
    EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
    // BC has section T1, so hiding that section hides the member too.
    EXPECT_FALSE(rv->view.vis_mem(m->get_iMem("BC")));
    hide->item(0)->setSelected(true);  // and back
    EXPECT_EQ(shown(), (std::vector<int>{1, 1}));
    EXPECT_EQ(show->count(), 2);
    show->item(1)->setSelected(true);  // T2 to Hide
    // T1 went back to the first place, which makes item 1 T2. Inverting {1, 0} then gives {0, 1},
    // and a second time {1, 0} again.
    EXPECT_EQ(shown(), (std::vector<int>{1, 0}));
    press(d, IDC_SEC_INVERT);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
    EXPECT_EQ(hide->item(0)->text(), "T1");
    press(d, IDC_SEC_INVERT);
    EXPECT_EQ(shown(), (std::vector<int>{1, 0}));
    press(d, IDC_SEC_ALL);
    EXPECT_EQ(shown(), (std::vector<int>{1, 1}));
    EXPECT_EQ(hide->count(), 0);
    show->item(0)->setSelected(true);
    press(d, DLG_IDCANCEL);
  });
  EXPECT_EQ(run_pltDlg<DLG_SHOSECPRO>(rec), DLG_IDCANCEL);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1})) << "Cancel keeps the moves";
}

// ------------------------------------------------------------------------------ UC detail

TEST_F(ShoDesk, unityCheckDetailInMpaAndKsi) {
  load(SHO_I, true);
  const int i = m->get_iMem("CG");
  ASSERT_GT(m->get_memPtr(i)->_iMaxLoa, 0);
  rec.iMem = i;
  // Holds what each run showed, because the two units can be compared only after both dialogs have
  // closed.
  struct Seen {
    std::string title, stress;
    double fa = 0;  // Fa
  } seen[2];
  // Factors from Pa to the displayed unit, MPa first and then ksi; the dialog takes its stress
  // label and its numbers from the model's factor.
  const long double factors[2] = {1e-6L, KSI_INV};
  for (int k = 0; k < 2; ++k) {
    m->_fStr = factors[k];
    answer([&seen, k](ulkDlg* d) {
      seen[k].title = d->windowTitle().toStdString();
      seen[k].stress = qobject_cast<QGroupBox*>(d->control(IDC_UC_STRESS))->title().toStdString();
      seen[k].fa = std::stod(text(d, IDC_UC_AFA));
      EXPECT_EQ(text(d, IDC_UC_AFA + 3), text(d, IDC_UC_AFA + 4));
      EXPECT_EQ(text(d, IDC_UC_AFA + 3), text(d, IDC_UC_AFA + 5));
      const double uab = std::stod(text(d, IDC_UC_UAB)), uv = std::stod(text(d, IDC_UC_UV));
      // Worked out from the displayed texts: the maximum is the larger of the combined and the
      // shear check, not their sum.
      EXPECT_NEAR(std::stod(text(d, IDC_UC_MAX)), std::max(uab, uv), 1e-9);
      double sum = 0;
      for (int c = 0; c < 3; ++c) sum += std::stod(text(d, IDC_UC_UAX + c));
      // The three parts and their total are each rounded for display, so the sum can differ by
      // several half units of the last digit.
      EXPECT_NEAR(sum, uab, 2e-3);
      EXPECT_EQ(text(d, IDC_UC_NSEGM), "4");
      EXPECT_EQ(qobject_cast<QGroupBox*>(d->control(IDC_UC_FORCE))->title(), "force [kN,kNm]");
      EXPECT_FALSE(edit(d, IDC_UC_FX)->isEnabled());
      EXPECT_TRUE(edit(d, IDC_UC_DIST)->isEnabled());
      EXPECT_FALSE(text(d, IDC_UC_LBY).empty());
      press(d, DLG_IDOK);
    });
    EXPECT_EQ(run_dlg<DLG_UCDETAIL>(rec), DLG_IDOK);
  }
  EXPECT_EQ(seen[0].title, "member: CG");
  EXPECT_EQ(seen[0].stress, "stress [MPa]");
  EXPECT_EQ(seen[1].stress, "stress [ksi]");
  ASSERT_NE(seen[0].fa, 0.0);
  // The allowable axial stress, shown with one decimal: 0.05 ksi is 0.35 MPa.
  EXPECT_GT(seen[0].fa, 100.0);
  // Turns ksi into Pa and then into MPa. One decimal in ksi can be off by 0.05 * 6.895 = 0.345 MPa
  // and the MPa text by another 0.05, together 0.395, just inside the 0.4.
  EXPECT_NEAR(seen[1].fa * static_cast<double>(KSI) * 1e-6, seen[0].fa, 0.4);
  EXPECT_EQ(count(logText(), "Program: EdKz not implemented"), 2);
}

// A zero radius of gyration leaves the slenderness empty instead of asking whether to go on.
TEST_F(ShoDesk, unityCheckDetailZeroRadiusAsksNothing) {
  load(SHO_I, true);
  rec.iMem = m->get_iMem("CG");
  long double* pri = m->get_memSecPro_priParPtr(rec.iMem);
  ASSERT_NE(pri, nullptr);
  // Changed after the solve, straight in the section's property array, so only the dialog meets
  // the zero when it divides the length by the radius.
  pri[PP_RY] = 0;
  boxes.clear();
  answer([](ulkDlg* d) {
    EXPECT_EQ(text(d, IDC_UC_LBY), "");
    EXPECT_FALSE(text(d, IDC_UC_LBZ).empty());
    typeIn(edit(d, IDC_UC_NSEGM), "0");
    press(d, DLG_IDCANCEL);
  });
  EXPECT_EQ(run_dlg<DLG_UCDETAIL>(rec), DLG_IDCANCEL);
  // The message calls front() only when the check fails, and then there is a box to show.
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(m->nSegmnt, 4) << "0 is refused on Cancel too";
  EXPECT_EQ(count(logText(), "invalid int {0} > 0 required"), 1) << logText();
}

// ------------------------------------------------------------------------------ View Settings

TEST_F(ShoDesk, viewSettingsArrowSizeBelowFiftyAndTheVerticalAxis) {
  load(SHO_I, false);
  // Arrow size and vertical axis are global settings, not part of this model, so they are saved
  // here and put back at the end for the tests that follow.
  const int arr0 = get_arrSiz();
  const char up0 = get_vertUp();
  answer([](ulkDlg* d) {
    typeIn(edit(d, IDC_VIE_ARRSIZ), "50");
    press(d, DLG_IDOK);
    EXPECT_TRUE(d->isVisible()) << "50 is refused";
    typeIn(edit(d, IDC_VIE_ARRSIZ), "x");
    press(d, DLG_IDOK);
    EXPECT_TRUE(d->isVisible());
    press(d, DLG_IDCANCEL);
  });
  EXPECT_EQ(run_pltDlg<DLG_VIEWSET>(rec), DLG_IDCANCEL);
  EXPECT_EQ(get_arrSiz(), arr0);
  // The number is stored before its range is checked, so the refused 50 stays in the record. The
  // later "x" does not convert and leaves it there, while the global size is untouched.
  EXPECT_EQ(rv->view._VSDD._arrSiz, 50) << "the record holds the refused value";
  EXPECT_EQ(count(logText(), "invalid integer {x}"), 1) << logText();
  answer([](ulkDlg* d) {
    // The largest size that is accepted, one below the refused 50.
    typeIn(edit(d, IDC_VIE_ARRSIZ), "49");
    qobject_cast<QRadioButton*>(d->control(IDC_VIE_ZUP))->click();
    EXPECT_FALSE(qobject_cast<QRadioButton*>(d->control(IDC_VIE_YUP))->isChecked());
    check(d, IDC_VIE_PERSP)->click();
    press(d, DLG_IDOK);
  });
  EXPECT_EQ(run_pltDlg<DLG_VIEWSET>(rec), DLG_IDOK);
  EXPECT_EQ(get_arrSiz(), 49);
  EXPECT_EQ(get_vertUp(), 'Z');
  EXPECT_EQ(rv->view._VSDD._zUp, 1);
  // The perspective box was checked when the dialog opened, so the single click turned it off.
  EXPECT_EQ(rv->view._VSDD._persp, 0);
  set_arrSiz(arr0);
  set_vertUp(up0);
}
