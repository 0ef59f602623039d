// The dome dialog as the user meets it: its edits by id with their limits and admitted
// characters, typing that updates chord and nodes, and File New Dome through OK and Cancel.
#include "app/DomeDlgWin.h"

#include <QApplication>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <functional>

#include "foundation/desk/dlgSvc.h"
#include "foundation/desk/frmCmd.h"
#include "model/Model.h"
#include "tests/gui/deskTest.h"

namespace {

// Replaces an edit's text by typing, as a user does.
void typeIn(QLineEdit* e, const char* txt) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, txt);
}

void press(ulkDlg* d, int id) {
  auto* b = qobject_cast<QPushButton*>(d->control(id));
  ASSERT_NE(b, nullptr) << id;
  b->click();
}

QLineEdit* edit(ulkDlg* d, int id) { return qobject_cast<QLineEdit*>(d->control(id)); }

// The frame with a user for the dome dialog, which File New Dome runs through the host.
struct DomeDesk : Desk {
  void TearDown() override {
    get_qtHost()->set_dlgAnswerer(nullptr);
    Desk::TearDown();
  }
  void answer(std::function<void(ulkDlg*)> f) { get_qtHost()->set_dlgAnswerer(std::move(f)); }
};

}  // namespace

TEST_F(DomeDesk, domeDialogEditsAdmitTheirCharactersOnly) {
  domeBlk rec{};
  DomeDlgWin d(frm.get(), &rec);
  EXPECT_EQ(d.windowTitle(), "Dome");
  struct Case {
    int id;
    bool enabled;
    const char *typed, *kept;
  } cases[] = {
      {IDC_DOME_RADIUS, true, "-1a2.5e", "12.5"},
      {IDC_DOME_ORDER, true, "-3x.1", "31"},
      {IDC_DOME_BASE, true, "-2.5e1", "-2.51"},
  };
  d.show();
  for (const Case& c : cases) {
    QLineEdit* e = d.edit(c.id);
    ASSERT_NE(e, nullptr) << c.id;
    EXPECT_EQ(e->isEnabled(), c.enabled);
    EXPECT_EQ(e->maxLength(), 15);
    typeIn(e, c.typed);
    EXPECT_EQ(e->text().toStdString(), c.kept) << c.id;
  }
  EXPECT_FALSE(d.edit(IDC_DOME_CHORD)->isEnabled());
  EXPECT_FALSE(d.edit(IDC_DOME_NODES)->isEnabled());
  typeIn(d.edit(IDC_DOME_BASE), "12345678901234567890");
  EXPECT_EQ(d.edit(IDC_DOME_BASE)->text(), "123456789012345");
}

TEST_F(DomeDesk, domeDialogShowsChordAndNodesAsTheUserTypes) {
  domeBlk rec{};
  DomeDlgWin d(frm.get(), &rec);
  d.show();
  EXPECT_EQ(d.edit(IDC_DOME_CHORD)->text(), "1.633");
  EXPECT_EQ(d.edit(IDC_DOME_NODES)->text(), "4");
  struct Case {
    const char *order, *chord, *nodes;
  } cases[] = {
      {"1", "1.633", "4"}, {"2", "0.919", "10"}, {"3", "0.473", "22"}, {"4", "0.238", "46"}};
  for (const Case& c : cases) {
    typeIn(d.edit(IDC_DOME_ORDER), c.order);
    EXPECT_EQ(d.edit(IDC_DOME_CHORD)->text().toStdString(), c.chord) << c.order;
    EXPECT_EQ(d.edit(IDC_DOME_NODES)->text().toStdString(), c.nodes) << c.order;
  }
  typeIn(d.edit(IDC_DOME_ORDER), "2");
  typeIn(d.edit(IDC_DOME_RADIUS), "10");
  EXPECT_EQ(d.edit(IDC_DOME_CHORD)->text(), "9.194");
}

TEST_F(DomeDesk, fileNewDomeBuildsTheDomeOnOk) {
  answer([](ulkDlg* d) {
    EXPECT_EQ(d->get_dlgId(), DLG_DOME);
    typeIn(edit(d, IDC_DOME_RADIUS), "10");
    typeIn(edit(d, IDC_DOME_ORDER), "2");
    typeIn(edit(d, IDC_DOME_BASE), "-10");
    press(d, DLG_IDOK);
  });
  ASSERT_TRUE(frm->command(CM_FILENEWDOME));
  Model* m = get_curModel();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->_joiLst.get_n(), 10);
  EXPECT_EQ(m->_memLst.get_n(), 12) << logText();
  ASSERT_EQ(m->_secProLst.get_n(), 1);
  EXPECT_STREQ(m->_secProLst.get_rec(1)->_name, "default");
  EXPECT_EQ(m->_dome._radius, 10);
  EXPECT_EQ(m->_dome._order, 2);
  EXPECT_EQ(m->_dome._nodes, 10);
  EXPECT_EQ(m->_dome._base, -10);
}

// Cancel, the close key or a refused OK followed by Cancel build nothing and leave no empty
// window behind: the model opened for the dome goes with its windows.
TEST_F(DomeDesk, fileNewDomeCancelledOrRefusedBuildsNothing) {
  const std::function<void(ulkDlg*)> ways[] = {
      [](ulkDlg* d) { press(d, DLG_IDCANCEL); },
      [](ulkDlg* d) { QTest::keyClick(d, Qt::Key_Escape); },
      [](ulkDlg* d) {
        // A base above the radius keeps the dialog open; Cancel then ends it.
        typeIn(edit(d, IDC_DOME_BASE), "1.5");
        press(d, DLG_IDOK);
        EXPECT_TRUE(d->isVisible());
        press(d, DLG_IDCANCEL);
      },
  };
  int k = 0;
  for (const auto& way : ways) {
    SCOPED_TRACE(k++);
    bool asked = false;
    answer([&](ulkDlg* d) {
      asked = true;
      way(d);
    });
    ASSERT_TRUE(frm->command(CM_FILENEWDOME));
    QApplication::processEvents();
    EXPECT_TRUE(asked);
    EXPECT_EQ(frm->find_txtWin("noname.i"), nullptr);
    EXPECT_EQ(frm->find_pltWin("noname.i"), nullptr);
  }
}

// A style that lays dialog buttons out as the given desktop does.
struct ButtonLayoutStyle : QProxyStyle {
  int layout;
  ButtonLayoutStyle(const QString& base, int l) : QProxyStyle(base), layout(l) {}
  int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w,
                QStyleHintReturn* r) const override {
    return h == SH_DialogButtonLayout ? layout : QProxyStyle::styleHint(h, o, w, r);
  }
};

// Tab runs from the fields to OK before Cancel whatever order the desktop shows the buttons
// in, so Enter after the last field builds the dome.
TEST_F(DomeDesk, tabFromTheLastFieldReachesOkBeforeCancel) {
  const QString base = QApplication::style()->name();
  for (int layout : {QDialogButtonBox::WinLayout, QDialogButtonBox::KdeLayout,
                     QDialogButtonBox::GnomeLayout, QDialogButtonBox::MacLayout}) {
    SCOPED_TRACE(layout);
    QApplication::setStyle(new ButtonLayoutStyle(base, layout));
    std::vector<std::string> path;
    answer([&path](ulkDlg* d) {
      edit(d, IDC_DOME_RADIUS)->setFocus();
      QApplication::processEvents();
      for (int k = 0; k < 4; ++k) {
        QWidget* f = d->focusWidget();
        path.push_back(f ? f->objectName().toStdString() : "none");
        QTest::keyClick(f ? f : d, Qt::Key_Tab);
      }
      QWidget* f = d->focusWidget();
      path.push_back(f ? f->objectName().toStdString() : "none");
      // Back on OK, Enter accepts.
      QTest::keyClick(d->focusWidget(), Qt::Key_Backtab);
      QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    ASSERT_TRUE(frm->command(CM_FILENEWDOME));
    const std::vector<std::string> want = {"421", "423", "425", "1", "2"};
    EXPECT_EQ(path, want);
    Model* m = get_curModel();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->_joiLst.get_n(), 4);
  }
  QApplication::setStyle(QStyleFactory::create(base));
  answers = {boxAns::NO, boxAns::NO, boxAns::NO, boxAns::NO, boxAns::NO, boxAns::NO};
}
