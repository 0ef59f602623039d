// The dome dialog as the user meets it: its edits by id with their limits and admitted
// characters, typing that updates chord and nodes, and File New Dome through OK and Cancel.
#include "app/DomeDlgWin.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "foundation/frmCmd.h"
#include "model/Model.h"
#include "tests/gui/deskTest.h"

namespace {

// Replaces an edit's text by typing, as a user does.
void typeIn(QLineEdit* e, const char* txt) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, txt);
}

// Acts on the dome dialog once it is shown modally.
void whenShown(std::function<void(DomeDlgWin*)> act) {
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, [t, act] {
    auto* d = dynamic_cast<DomeDlgWin*>(QApplication::activeModalWidget());
    if (!d) return;
    t->stop();
    t->deleteLater();
    act(d);
  });
  t->start(10);
}

void press(DomeDlgWin* d, QDialogButtonBox::StandardButton b) {
  d->findChild<QDialogButtonBox*>()->button(b)->click();
}

}  // namespace

TEST_F(Desk, domeDialogEditsAdmitTheirCharactersOnly) {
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

TEST_F(Desk, domeDialogShowsChordAndNodesAsTheUserTypes) {
  domeBlk rec{};
  DomeDlgWin d(frm.get(), &rec);
  d.show();
  EXPECT_EQ(d.edit(IDC_DOME_CHORD)->text(), "1.633");
  EXPECT_EQ(d.edit(IDC_DOME_NODES)->text(), "4");
  struct Case {
    const char *order, *chord, *nodes;
  } cases[] = {
      {"1", "1.633", "4"}, {"2", "0.919", "8"}, {"3", "0.473", "16"}, {"4", "0.238", "32"}};
  for (const Case& c : cases) {
    typeIn(d.edit(IDC_DOME_ORDER), c.order);
    EXPECT_EQ(d.edit(IDC_DOME_CHORD)->text().toStdString(), c.chord) << c.order;
    EXPECT_EQ(d.edit(IDC_DOME_NODES)->text().toStdString(), c.nodes) << c.order;
  }
  typeIn(d.edit(IDC_DOME_ORDER), "2");
  typeIn(d.edit(IDC_DOME_RADIUS), "10");
  EXPECT_EQ(d.edit(IDC_DOME_CHORD)->text(), "9.194");
}

TEST_F(Desk, fileNewDomeBuildsTheDomeOnOk) {
  whenShown([](DomeDlgWin* d) {
    typeIn(d->edit(IDC_DOME_RADIUS), "10");
    typeIn(d->edit(IDC_DOME_ORDER), "2");
    typeIn(d->edit(IDC_DOME_BASE), "-10");
    press(d, QDialogButtonBox::Ok);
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
  EXPECT_EQ(m->_dome._nodes, 8);
  EXPECT_EQ(m->_dome._base, -10);
}

TEST_F(Desk, fileNewDomeCancelledOrRefusedBuildsNothing) {
  // A base above the radius keeps the dialog open; Cancel then ends it.
  whenShown([](DomeDlgWin* d) {
    typeIn(d->edit(IDC_DOME_BASE), "1.5");
    press(d, QDialogButtonBox::Ok);
    EXPECT_TRUE(d->isVisible());
    press(d, QDialogButtonBox::Help);
    EXPECT_TRUE(d->isVisible());
    press(d, QDialogButtonBox::Cancel);
  });
  ASSERT_TRUE(frm->command(CM_FILENEWDOME));
  Model* m = get_curModel();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->_joiLst.get_n(), 0);
  EXPECT_EQ(m->_memLst.get_n(), 0);
  EXPECT_EQ(m->_secProLst.get_n(), 0);
}
