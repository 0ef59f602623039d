// The widget tests' fixture: a frame in a fresh working folder, boxes and file dialogs answered
// from scripts, the fixed-pitch font pinned so that pixels land where the tests look.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/QtHost.h"
#include "app/proDlgWin.h"
#include "app/txtWin.h"
#include "app/ulkFrm.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/txtDoc.h"
#include "tests/app/appTest.h"

// The cantilever example in a steel whose HE200A flange is compact: a run of it gives no
// warning at all (the example's S355 gives the code check's note on its flange).
inline std::string cleanCantilever() {
  std::string t = readFile(fs::path(ULK_EXAMPLES) / "cantilever.i");
  const size_t at = t.find("Fy= 355");
  if (at != std::string::npos) t.replace(at, 7, "Fy= 235");
  return t;
}

// The record file's lines of the given ids, without their line ends.
inline std::vector<std::string> rec_lines(const std::string& file, std::vector<unsigned> ids) {
  std::vector<std::string> out;
  std::istringstream in(readFile(file));
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    for (unsigned id : ids)
      if (l.rfind(std::to_string(id) + " ", 0) == 0) out.push_back(l);
  }
  return out;
}

// Makes the modal dialogs Ids answer Cancel at once: their makers build none.
template <DlgId... Ids>
void cancel_dialogs(QtHost* h) {
  (h->add_dialog<Ids>([](QWidget*, dlgRec_t<Ids>&) -> ulkDlg* { return nullptr; }), ...);
}

// Presses the dialog's OK as soon as the run offers it. The application owns the timer, so a
// run whose OK went another way (a key, a cancel) leaves no timer behind at exit.
inline void pressOkWhenOffered() {
  auto* t = new QTimer(QCoreApplication::instance());
  QObject::connect(t, &QTimer::timeout, [t] {
    auto* d = dynamic_cast<proDlgWin*>(get_proDlg());
    if (d && d->is_finished() && !d->cancelled()) {
      d->button()->click();
      t->stop();
      t->deleteLater();
    }
  });
  t->start(10);
}

// Shows a top-level window and waits until it is active and, on a display with a window
// manager, framed: before that its frame rectangle is its inner one, and a test of placement
// would see no border.
inline void showFramed(QWidget* w) {
  w->show();
  EXPECT_TRUE(QTest::qWaitForWindowActive(w, 5000));
  if (QGuiApplication::platformName() != "offscreen") {
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->frameGeometry() != w->geometry(); }, 5000));
    // The frame fits itself to the border once it learns it.
    QTest::qWait(50);
  }
  QApplication::processEvents();
}

// A frame of the program: one font, whichever fonts the machine has, so that a session played
// back in a new frame sees the picture it was recorded on (the fit keeps off the caption).
inline std::unique_ptr<ulkFrm> new_frame() {
  auto f = std::make_unique<ulkFrm>("ulk");
  QFont font("DejaVu Sans Mono");
  font.setPixelSize(FONT_PX);
  f->set_fonts(font);
  return f;
}

struct Desk : ::testing::Test {
  TmpDir dir{"ulk_gui"};
  fs::path home = fs::current_path();
  std::unique_ptr<ulkFrm> frm;
  std::vector<std::string> boxes;     // "caption|text" of every box shown
  std::deque<int> answers;            // box answers in order; Yes when none is left
  std::deque<std::string> fileNames;  // file dialog answers; Cancel when none is left

  void SetUp() override {
    fs::current_path(dir.path);
    clr_exitFlags();
    Msg.clear();
    QtHost* h = get_qtHost();
    h->set_boxAnswerer([this](const char* text, const char* cap, int) {
      // The log wraps long texts; the tests compare them whole.
      std::string t = text;
      t.erase(std::remove(t.begin(), t.end(), '\n'), t.end());
      boxes.push_back(std::string(cap) + "|" + t);
      if (answers.empty()) return static_cast<int>(boxAns::YES);
      int a = answers.front();
      answers.pop_front();
      return a;
    });
    h->set_fileAnswerer([this](bool, const char*) {
      if (fileNames.empty()) return std::string();
      std::string n = fileNames.front();
      fileNames.pop_front();
      return n;
    });
    frm = new_frame();
    showFramed(frm.get());
  }

  void TearDown() override {
    frm.reset();
    QApplication::processEvents();
    QtHost* h = get_qtHost();
    h->set_boxAnswerer(nullptr);
    h->set_fileAnswerer(nullptr);
    h->set_clock(nullptr);
    clr_exitFlags();
    fs::current_path(home);
  }

  std::string path(const char* name) const { return (dir.path / name).string(); }

  std::string logText() {
    std::string s;
    txtDoc* d = Msg.get_logDoc();
    for (int i = 0; d && i < d->get_nLin(); ++i) s += std::string(d->get_sLin(i)) + "\n";
    return s;
  }

  int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
  }

  int nChildren() { return static_cast<int>(frm->get_mdiArea()->subWindowList().size()); }
};
