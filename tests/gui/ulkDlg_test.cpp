// The dialog base as the dialogs use it: a modal run through the core's service on a record,
// the filters and limits of the edits, OK checked and refused, the clean-up on every way out,
// and the number writers and readers.
#include "app/ulkDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <cstring>

#include "foundation/fields.h"
#include "tests/gui/deskTest.h"

namespace {

constexpr int ID_COUNT = 701;
constexpr int ID_SIZE = 702;
constexpr int ID_SHIFT = 703;
constexpr int ID_NAME = 704;
constexpr int ID_KEEP = 705;

struct Rec {
  int count = 3;
  long double size = 1.5L;
  long double shift = -2.0L;
  char name[32] = "abc";
  bool keep = false;
  int cleanups = 0;
};

}  // namespace

// A template id the test owns for its runs, on its own record.
constexpr DlgId DLG_TEST = static_cast<DlgId>(499);
template <>
struct dlgRecOf<DLG_TEST> : dlgRecIs<Rec> {};

namespace {

// A dialog of every kind of field the dialogs have: count > 0, size >= 0, a signed shift, a
// name, and a check box that the clean-up writes back even on Cancel.
class testDlg : public ulkDlg {
 public:
  testDlg(QWidget* parent, Rec* rec) : ulkDlg(parent, DLG_TEST, "Test"), _rec(rec) {
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(_count = crt_edit(ID_COUNT, FIELD_LEN, FLT_UINT));
    lay->addWidget(_size = crt_edit(ID_SIZE, FIELD_LEN, FLT_UREAL));
    lay->addWidget(_shift = crt_edit(ID_SHIFT, FIELD_LEN, FLT_REAL));
    lay->addWidget(_name = crt_edit(ID_NAME, static_cast<int>(sizeof _rec->name)));
    lay->addWidget(_keep = crt_check(ID_KEEP, "Keep"));
    lay->addWidget(crt_buttons(true));
  }

 protected:
  void setup() override {
    set_iED(_count, _rec->count, 1);
    set_rED(_size, _rec->size, 1, 2);
    set_rED(_shift, _rec->shift, 1, 2);
    _name->setText(_rec->name);
    set_chkEna(_keep, _rec->keep, true);
  }
  bool canClose() override {
    int n = 0;
    long double s = 0, d = 0;
    if (!get_iED(_count, &n, 1, RULE_POS) || !get_rED(_size, &s, 1, RULE_NOTNEG) ||
        !get_rED(_shift, &d, 1, RULE_NONE))
      return false;
    _rec->count = n;
    _rec->size = s;
    _rec->shift = d;
    if (!get_sED(_name, _rec->name, sizeof _rec->name, 1)) *_rec->name = 0;
    return true;
  }
  void cleanup() override {
    _rec->keep = _keep->isChecked();
    ++_rec->cleanups;
  }

 private:
  Rec* _rec;
  QLineEdit *_count, *_size, *_shift, *_name;
  QCheckBox* _keep;
};

template <class T>
T* ctl(ulkDlg* d, int id) {
  return qobject_cast<T*>(d->control(id));
}

void type(ulkDlg* d, int id, const char* text) {
  QLineEdit* e = ctl<QLineEdit>(d, id);
  ASSERT_NE(e, nullptr) << id;
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, text);
}

void press(ulkDlg* d, int id) {
  auto* b = ctl<QPushButton>(d, id);
  ASSERT_NE(b, nullptr) << id;
  b->click();
}

struct DlgDesk : Desk {
  void SetUp() override {
    Desk::SetUp();
    get_qtHost()->add_dialog<DLG_TEST>([](QWidget* p, Rec& r) { return new testDlg(p, &r); });
  }
  void TearDown() override {
    get_qtHost()->set_dlgAnswerer(nullptr);
    get_qtHost()->add_dialog<DLG_TEST>(nullptr);
    Desk::TearDown();
  }
  void answer(std::function<void(ulkDlg*)> f) { get_qtHost()->set_dlgAnswerer(std::move(f)); }
};

}  // namespace

TEST_F(DlgDesk, okReadsTheFieldsIntoTheRecordAndCleansUp) {
  Rec rec;
  std::string shown;
  answer([&](ulkDlg* d) {
    shown = ctl<QLineEdit>(d, ID_COUNT)->text().toStdString() + "|" +
            ctl<QLineEdit>(d, ID_SIZE)->text().toStdString() + "|" +
            ctl<QLineEdit>(d, ID_SHIFT)->text().toStdString();
    type(d, ID_COUNT, "12");
    type(d, ID_SIZE, "0.25");
    type(d, ID_SHIFT, "-7.5");
    type(d, ID_NAME, "  gable  ");
    ctl<QCheckBox>(d, ID_KEEP)->setChecked(true);
    press(d, DLG_IDOK);
  });
  EXPECT_EQ(run_dlg<DLG_TEST>(rec), DLG_IDOK);
  EXPECT_EQ(shown, "3|1.50|-2.00");  // the set-up put the record in
  EXPECT_EQ(rec.count, 12);
  EXPECT_EQ(rec.size, 0.25L);
  EXPECT_EQ(rec.shift, -7.5L);
  EXPECT_STREQ(rec.name, "gable");
  EXPECT_TRUE(rec.keep);
  EXPECT_EQ(rec.cleanups, 1);
}

TEST_F(DlgDesk, cancelKeepsTheNumbersButTheCleanUpStillWrites) {
  // Escape, the Cancel button and the close box are all ways out that clean up.
  for (int way = 0; way < 3; ++way) {
    Rec rec;
    answer([way](ulkDlg* d) {
      type(d, ID_COUNT, "99");
      ctl<QCheckBox>(d, ID_KEEP)->setChecked(true);
      if (way == 0) QTest::keyClick(d, Qt::Key_Escape);
      if (way == 1) press(d, DLG_IDCANCEL);
      if (way == 2) d->close();
    });
    EXPECT_EQ(run_dlg<DLG_TEST>(rec), DLG_IDCANCEL) << way;
    EXPECT_EQ(rec.count, 3) << way;
    EXPECT_TRUE(rec.keep) << way;
    EXPECT_EQ(rec.cleanups, 1) << way;
  }
}

TEST_F(DlgDesk, anInvalidFieldKeepsTheDialogOpenOnOk) {
  Rec rec;
  bool stayed = false;
  std::string log;
  answer([&](ulkDlg* d) {
    type(d, ID_COUNT, "0");  // must be > 0
    press(d, DLG_IDOK);
    stayed = d->isVisible();
    log = logText();
    type(d, ID_COUNT, "4");
    press(d, DLG_IDOK);
  });
  EXPECT_EQ(run_dlg<DLG_TEST>(rec), DLG_IDOK);
  EXPECT_TRUE(stayed);
  EXPECT_NE(log.find("invalid int {0}"), std::string::npos) << log;
  EXPECT_EQ(rec.count, 4);
  // The refused OK did not clean up: only the way out did.
  EXPECT_EQ(rec.cleanups, 1);
}

TEST_F(DlgDesk, filtersAndLimitsAdmitOnlyTheirCharacters) {
  struct Case {
    int id;
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {ID_COUNT, "1a2.-3 ", "123"},
      {ID_SIZE, "1a2.-3e", "12.3"},
      {ID_SHIFT, "-1a2.5x", "-12.5"},
      {ID_NAME, "any text, 1.5-", "any text, 1.5-"},
  };
  Rec rec;
  std::vector<std::string> got;
  std::string longName;
  answer([&](ulkDlg* d) {
    for (const Case& c : cases) {
      type(d, c.id, c.typed);
      got.push_back(ctl<QLineEdit>(d, c.id)->text().toStdString());
    }
    type(d, ID_NAME, std::string(40, 'x').c_str());
    longName = ctl<QLineEdit>(d, ID_NAME)->text().toStdString();
    press(d, DLG_IDCANCEL);
  });
  run_dlg<DLG_TEST>(rec);
  ASSERT_EQ(got.size(), std::size(cases));
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], cases[i].kept) << cases[i].typed;
  EXPECT_EQ(longName.size(), 31u);  // a limit of 32 counts the terminating zero
}

TEST_F(DlgDesk, controlsAreNamedByTheirIdsAndHelpIsGreyed) {
  Rec rec;
  std::vector<std::string> missing;
  bool helpOn = true;
  answer([&](ulkDlg* d) {
    for (int id : {ID_COUNT, ID_SIZE, ID_SHIFT, ID_NAME, ID_KEEP, int(DLG_IDOK), int(DLG_IDCANCEL)})
      if (!d->control(id)) missing.push_back(std::to_string(id));
    helpOn = ctl<QPushButton>(d, DLG_IDHELP)->isEnabled();
    EXPECT_EQ(d->objectName().toStdString(), std::to_string(DLG_TEST));
  });
  EXPECT_EQ(run_dlg<DLG_TEST>(rec), DLG_IDCANCEL);  // left open: the host cancels it
  EXPECT_TRUE(missing.empty());
  EXPECT_FALSE(helpOn);
}

TEST_F(DlgDesk, aDialogNobodyBuiltAnswersCancel) {
  Rec rec;
  get_qtHost()->add_dialog<DLG_TEST>(nullptr);
  answer([&rec](ulkDlg*) { rec.count = -1; });
  EXPECT_EQ(run_dlg<DLG_TEST>(rec), DLG_IDCANCEL);
  EXPECT_EQ(rec.count, 3);
  EXPECT_EQ(rec.cleanups, 0);
}

// A maker gets its own dialog's record type: one taking another's does not compile.
template <DlgId Id, class F>
concept addsAs = requires(QtHost& h, F f) {
  h.add_dialog<Id>(f);
};
static_assert(addsAs<DLG_TEST, ulkDlg* (*)(QWidget*, Rec&)>);
static_assert(!addsAs<DLG_TEST, ulkDlg* (*)(QWidget*, FRDDasn&)>);
static_assert(!addsAs<DLG_GOLINE, ulkDlg* (*)(QWidget*, Rec&)>);
static_assert(!addsAs<DLG_PROGRESS, ulkDlg* (*)(QWidget*, Rec&)>);

TEST(dlgHelpers, writersAndReadersFollowTheNumberRules) {
  QLineEdit e;
  set_rED(&e, 0.1L, 3, 10);
  EXPECT_EQ(e.text().toStdString(), "0.1000000015");  // single precision shows through
  set_iED(&e, 42, 5);
  EXPECT_EQ(e.text().toStdString(), "   42");

  Msg.clear();
  e.setText("   ");
  long double r = 5;
  int i = 5;
  EXPECT_TRUE(get_rED(&e, &r, 1, RULE_NOTNEG));
  EXPECT_EQ(r, 0.0L);
  EXPECT_FALSE(get_iED(&e, &i, 1, RULE_NONE));
  EXPECT_FALSE(get_rED(&e, &r, 1, RULE_POS));
  char buf[8];
  e.setText("  ab  ");
  EXPECT_STREQ(get_sED(&e, buf, sizeof buf, 1), "ab");
  e.setText("   ");
  EXPECT_EQ(get_sED(&e, buf, sizeof buf, 1), nullptr);

  const int bugs = Msg.get_nBug();
  EXPECT_EQ(get_sED(nullptr, buf, sizeof buf, 1), nullptr);
  set_iED(nullptr, 1, 1);
  EXPECT_EQ(Msg.get_nBug(), bugs + 2);
}
