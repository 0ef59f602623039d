// The desktop's host: modal boxes, pumping, status texts, the clock and the progress dialog on
// Qt. Tests answer its boxes and file dialogs through the answerers instead of a person.
#pragma once

#include <QPointer>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/playback.h"
#include "foundation/desk/dlgSvc.h"
#include "platform/Host.h"

class QPrinter;
class QSoundEffect;
class QWidget;
class ulkDlg;
class ulkFrm;

class QtHost : public Host {
 public:
  // A box's answer in place of the shown box (one of boxAns::OK, boxAns::YES, ...).
  using BoxAnswerer = std::function<int(const char* text, const char* caption, int style)>;
  // A file dialog's answer: the chosen name, or empty for Cancel.
  using FileAnswerer = std::function<std::string(bool save, const char* start)>;
  // Makes dialog Id on the caller's record of that dialog's type; the host runs and deletes
  // it. Null: no dialog, the run answers Cancel.
  template <DlgId Id>
  using DlgMaker = std::function<ulkDlg*(QWidget* parent, dlgRec_t<Id>& rec)>;
  // Plays the user's part in a shown modal dialog (types, clicks OK or Cancel); a dialog
  // still open when it returns is cancelled.
  using DlgAnswerer = std::function<void(ulkDlg* dlg)>;
  // The font dialog's answer: true with f changed for OK.
  using FontAnswerer = std::function<bool(FontDesc* f)>;

  QtHost();

  bool has_frame() override;
  void pump_msgs() override;
  void wait_msgs(long long ms) override;
  void set_staMsg(const char* txt) override;
  void set_staGad(const char* txt) override;
  int box(const char* text, const char* caption, int style, bool owned) override;
  long long clock_ms() override;
  void sleep_ms(long long ms) override;
  int run_dialog(dlgReq& req) override;
  int ask_fileName(bool save, const char* start, char* out, int outLen) override;
  int ask_font(FontDesc* f) override;
  int play_sound(const char* path) override;
  void stop_sound() override;
  proDlg* new_proDlg() override;
  void del_proDlg(proDlg* d) override;

  // The frame whose status bar and MDI area the host serves; null while there is none.
  void set_frame(ulkFrm* frm) { _frm = frm; }
  ulkFrm* get_frame() const { return _frm; }

  // Where the dialogs come from: each dialog's maker is added under its template id, and gets
  // only a request of that id; an empty maker takes the dialog away.
  template <DlgId Id>
  void add_dialog(DlgMaker<Id> make) {
    if (!make) {
      _dlgMakers.erase(Id);
      return;
    }
    _dlgMakers[Id] = [make = std::move(make)](QWidget* parent, dlgReq& req) -> ulkDlg* {
      dlgRec_t<Id>* rec = dlg_rec<Id>(req);
      return rec ? make(parent, *rec) : nullptr;
    };
  }

  void set_boxAnswerer(BoxAnswerer f) { _boxAns = std::move(f); }
  void set_fileAnswerer(FileAnswerer f) { _fileAns = std::move(f); }
  void set_dlgAnswerer(DlgAnswerer f) { _dlgAns = std::move(f); }
  void set_fontAnswerer(FontAnswerer f) { _fontAns = std::move(f); }
  // A recorded dialog as playback gives it back: the controls' states and the button. The next
  // dialog of that id takes them as the user gave them; a dialog of another id drops them.
  using PlayedDlg = PlayDlg;
  void add_playedDlg(PlayedDlg d) { _played.push_back(std::move(d)); }
  // Drops the answers no dialog took; their number.
  int clr_playedDlgs() {
    const int n = static_cast<int>(_played.size());
    _played.clear();
    return n;
  }
  // The name a recorded Save As chose: the next file dialog takes it instead of asking.
  void set_playedName(std::string n) { _playedName = std::move(n); }
  // The printer dialog's answer: true with the printer set up for OK.
  using PrintAnswerer = std::function<bool(QPrinter* p)>;
  void set_printAnswerer(PrintAnswerer f) { _printAns = std::move(f); }
  // The sound file asked for last, played or not.
  const std::string& get_soundAsked() const { return _soundAsked; }
  // Whether play_sound would play the file: a file of ours and someone to hear it.
  bool sound_wanted(const char* path) const;
  // The file play_sound started last, until stop_sound; empty when none.
  const std::string& get_soundStarted() const { return _soundStarted; }
  // Sounds play only while a person can hear them: a frame on a real screen. Tests that
  // check what would play on one set it; unset, the platform decides.
  void set_audible(int on) { _audible = on; }
  bool is_audible() const;

  // Replaces the clock, so that tests can step time.
  void set_clock(std::function<long long()> f) { _clock = std::move(f); }

 private:
  ulkFrm* _frm = nullptr;
  std::chrono::steady_clock::time_point _start;
  BoxAnswerer _boxAns;
  FileAnswerer _fileAns;
  DlgAnswerer _dlgAns;
  std::deque<PlayedDlg> _played;
  std::string _playedName;
  FontAnswerer _fontAns;
  PrintAnswerer _printAns;
  std::map<int, std::function<ulkDlg*(QWidget* parent, dlgReq& req)>> _dlgMakers;
  std::string _soundAsked;
  std::string _soundStarted;
  QPointer<QSoundEffect> _sound;  // the frame's child: goes with it
  int _audible = -1;
  std::function<long long()> _clock;
};

// The message log breaks a box text without line ends after every this many characters.
constexpr int BOX_WRAP_WIDTH = 26;
// A box's text as shown: the message log's fixed-width breaks taken out, so that the box
// wraps at blanks; a text with breaks of its own keeps them.
QString box_text(const char* text);

// The installed desktop host, or null in a run without the desktop.
QtHost* get_qtHost();
// The desktop's start-up: installs h as the host (not owned) after install_all filled the
// tables, and adds the desktop's windows to them.
void install_desktop(QtHost* h);
