// Qt behind the host interface: the core asks through platform/Host.h and never sees a widget.
#include "app/QtHost.h"

#include <QApplication>
#include <QGuiApplication>
#include <QUrl>
#ifdef ULK_SOUND
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/CmdGUI.h"
#include "app/DomeDlgWin.h"
#include "app/FinRepDlg.h"
#include "app/keyHold.h"
#include "app/ShoDlgs.h"
#include "app/keyMap.h"
#include "app/proDlgWin.h"
#include "app/ulkDlg.h"
#include "app/ulkFrm.h"
#include "foundation/Global.h"
#include "foundation/Message.h"
#include "foundation/desk/dlgSvc.h"
#include "plot/pltDlgRecs.h"
#include "plot/pltWin.h"

namespace {
QtHost* qtHost = nullptr;

// The plot window's keys drive the program's one command prompt.
class cmdPrompt : public pltPrompt {
 public:
  void set_id(int mode) override { cmdGUI.set_id(mode); }
  void repeat() override { cmdGUI.repeat(); }
  void prompt(const char* word) override { cmdGUI.prompt(word); }
};
cmdPrompt thePrompt;

int plt_vk(const QKeyEvent* e) { return map_key(e).vk; }
}  // namespace

QtHost* get_qtHost() { return qtHost; }

QtHost::QtHost() : _start(std::chrono::steady_clock::now()) {}

bool QtHost::has_frame() { return _frm != nullptr; }

void QtHost::pump_msgs() {
  // A plot render lets messages through, but clicks and keys wait until it is done.
  QCoreApplication::processEvents(pltView::painting() ? QEventLoop::ExcludeUserInputEvents
                                                      : QEventLoop::AllEvents);
}

void QtHost::wait_msgs(long long ms) {
  // The timer wakes the wait when nothing else does.
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(static_cast<int>(ms));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtHost::set_staMsg(const char* txt) {
  if (_frm) _frm->set_staMsg(txt);
}

void QtHost::set_staGad(const char* txt) {
  if (_frm) _frm->set_staGad(txt);
}

QString box_text(const char* text) {
  const QString t = QString::fromLatin1(text ? text : "");
  QStringList lines = t.split('\n');
  if (lines.size() < 2) return t;
  // A trailing break of a text that filled its last line exactly.
  if (lines.back().isEmpty()) lines.removeLast();
  for (int i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].size() != BOX_WRAP_WIDTH) return t;
  if (lines.back().size() > BOX_WRAP_WIDTH) return t;
  return lines.join(QString());
}

int QtHost::box(const char* text, const char* caption, int style, bool) {
  if (_boxAns) return _boxAns(text ? text : "", caption ? caption : "", style);
  QMessageBox mb(_frm);
  mb.setWindowTitle(QString::fromLatin1(caption ? caption : ""));
  // The box's label wraps at blanks and widens for a long name; the fixed-width breaks of the
  // log's box text would cut words in two.
  mb.setText(box_text(text));
  switch (style & boxStyle::ICONS) {
    case boxStyle::ICON_QUESTION:
      mb.setIcon(QMessageBox::Question);
      break;
    case boxStyle::ICON_EXCLAMATION:
      mb.setIcon(QMessageBox::Warning);
      break;
    case boxStyle::ICON_INFORMATION:
      mb.setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  if ((style & boxStyle::BUTTONS) == boxStyle::YESNOCANCEL) {
    mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    switch (mb.exec()) {
      case QMessageBox::Yes:
        return boxAns::YES;
      case QMessageBox::No:
        return boxAns::NO;
      default:
        return boxAns::CANCEL;
    }
  }
  mb.setStandardButtons(QMessageBox::Ok);
  mb.exec();
  return boxAns::OK;
}

bool QtHost::is_audible() const {
  if (_audible >= 0) return _audible != 0;
  // Offscreen and minimal platforms have no one in front of them.
  const QString pf = QGuiApplication::platformName();
  return _frm && _frm->isVisible() && pf != "offscreen" && pf != "minimal";
}

bool QtHost::sound_wanted(const char* path) const {
  std::error_code ec;
  return path && _frm && is_audible() && std::filesystem::is_regular_file(path, ec);
}

int QtHost::play_sound(const char* path) {
  _soundAsked = path ? path : "";
  if (!sound_wanted(path)) return 0;
#ifdef ULK_SOUND
  // Without an output device the effect has nowhere to play and may wait for one.
  if (QMediaDevices::defaultAudioOutput().isNull()) return 0;
  if (!_sound) _sound = new QSoundEffect(_frm);
  _sound->setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(path)));
  _sound->play();
  _soundStarted = path;
  return 1;
#else
  return 0;
#endif
}

void QtHost::stop_sound() {
  _soundStarted.clear();
#ifdef ULK_SOUND
  if (_sound) _sound->stop();
#endif
}

long long QtHost::clock_ms() {
  if (_clock) return _clock();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               _start)
      .count();
}

void QtHost::sleep_ms(long long ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

proDlg* QtHost::new_proDlg() {
  if (!_frm) return nullptr;
  auto* d = new proDlgWin(_frm->get_mdiArea());
  d->set_onFinish([f = _frm] {
    f->cmWinTile();
    f->focus_proDlg();
  });
  return d;
}

void QtHost::del_proDlg(proDlg* d) {
  auto* w = dynamic_cast<proDlgWin*>(d);
  if (!w) return;
  // Deleting may happen inside the dialog's own button handler: later, from the event loop.
  w->hide();
  w->deleteLater();
}

namespace {
// The answerer acts once the dialog's own loop runs, as a user would: not while its set-up
// lets messages through (a log line may pump), which would close it before its loop starts.
void answer_dlg(ulkDlg* d, const QtHost::DlgAnswerer& ans) {
  QPointer<ulkDlg> p = d;
  QTimer::singleShot(0, d, [p, ans] {
    if (p && !p->is_setUp()) {
      answer_dlg(p, ans);
      return;
    }
    if (p) ans(p);
    if (p && p->isVisible()) p->reject();
  });
}
}  // namespace

int QtHost::run_dialog(dlgReq& req) {
  if (req.dlg_id() == DLG_PRINT) {
    QPrinter* printer = dlg_rec<DLG_PRINT>(req);
    if (!printer) return boxAns::CANCEL;
    if (_printAns) return _printAns(printer) ? boxAns::OK : boxAns::CANCEL;
    QPrintDialog d(printer, _frm);
    return d.exec() == QDialog::Accepted ? boxAns::OK : boxAns::CANCEL;
  }
  auto it = _dlgMakers.find(req.dlg_id());
  if (it == _dlgMakers.end()) return boxAns::CANCEL;
  std::unique_ptr<ulkDlg> dlg(it->second(_frm, req));
  if (!dlg) return boxAns::CANCEL;
  if (!_played.empty()) {
    PlayedDlg p = std::move(_played.front());
    _played.pop_front();
    if (p.dlgId == req.dlg_id()) {
      answer_dlg(dlg.get(), [p](ulkDlg* d) {
        for (const auto& [id, value] : p.ctrls) d->play_control(id, value);
        if (p.ok)
          d->accept();
        else
          d->reject();
      });
      return dlg->execute();
    }
  }
  if (_dlgAns) answer_dlg(dlg.get(), _dlgAns);
  return dlg->execute();
}

int QtHost::ask_fileName(bool save, const char* start, char* out, int outLen) {
  std::string s;
  if (!_playedName.empty()) {
    s = std::move(_playedName);
    _playedName.clear();
  } else if (_fileAns) {
    s = _fileAns(save, start ? start : "");
  } else {
    // The Open dialog's filters in the file-type order of typIdx, then all files; the Save
    // As dialog offers the first seven.
    static const char* const filters[] = {"ULK input (*.i)",          "Output files (*.o)",
                                          "StarDyne neutral (*.stk)", "SACS input (*.sac)",
                                          "STAAD input (*.std)",      "StruCAD beta (*.str)",
                                          "ROSAP input (*.sol)",      "FEMAP input (*.dat *.bdf)",
                                          "binary files(*.exe)",      "All files (*)"};
    constexpr int N_OPEN = sizeof filters / sizeof filters[0];
    constexpr int N_SAVE = 7;
    const int n = save ? N_SAVE : N_OPEN;
    QStringList list;
    for (int i = 0; i < n; ++i) list << QString::fromLatin1(filters[i]);
    // A stored index outside the list (a hand-edited ulk.ini) starts with the first filter.
    int idx = save ? get_outTypIdx() : get_inpTypIdx();
    if (idx < 1 || idx > n) idx = 1;
    QString chosen = list[idx - 1];
    const QString filter = list.join(";;");
    QString q = save ? QFileDialog::getSaveFileName(_frm, "Save As", QString::fromLatin1(start),
                                                    filter, &chosen)
                     : QFileDialog::getOpenFileName(_frm, "Open", QString::fromLatin1(start),
                                                    filter, &chosen);
    if (save && !q.isEmpty() && list.indexOf(chosen) >= 0) set_outTypIdx(list.indexOf(chosen) + 1);
    s = q.toLatin1().toStdString();
  }
  if (s.empty() || !out || outLen < 1) return 0;
  if (s.size() >= static_cast<size_t>(outLen)) {
    Msg.errBoxf("file name too long {%s}", s.c_str());
    return 0;
  }
  std::snprintf(out, static_cast<size_t>(outLen), "%s", s.c_str());
  return 1;
}

int QtHost::ask_font(FontDesc* f) {
  if (!f) return 0;
  if (_fontAns) return _fontAns(f) ? 1 : 0;
  QFont start(QString::fromLatin1(f->face));
  if (f->pixelSize > 0) start.setPixelSize(f->pixelSize);
  start.setWeight(static_cast<QFont::Weight>(f->weight));
  start.setItalic(f->italic);
  bool ok = false;
  QFont q = QFontDialog::getFont(&ok, start, _frm, "Font", QFontDialog::MonospacedFonts);
  if (!ok) return 0;
  std::snprintf(f->face, sizeof f->face, "%s", q.family().toLatin1().constData());
  f->pixelSize = q.pixelSize() > 0 ? q.pixelSize() : QFontInfo(q).pixelSize();
  f->weight = q.weight();
  f->italic = q.italic();
  return 1;
}

void install_desktop(QtHost* h) {
  qtHost = h;
  set_host(h);
  install_frameHooks();
  add_editDlgs();
  install_pltWin();
  set_pltPrompt(&thePrompt);
  set_pltKeyMap(&plt_vk);
  install_domeDlg(h);
  install_shoDlgs(h);
  keyHold::install();
}
