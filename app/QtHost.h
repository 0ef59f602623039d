// The desktop's host: modal boxes, pumping, status texts, the clock and the progress dialog on
// Qt. Tests answer its boxes and file dialogs through the answerers instead of a person.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/Host.h"

class ulkFrm;

class QtHost : public Host {
 public:
  // A box's answer in place of the shown box (one of BOX_IDOK, BOX_IDYES, ...).
  using BoxAnswerer = std::function<int(const char* text, const char* caption, int style)>;
  // A file dialog's answer: the chosen name, or empty for Cancel.
  using FileAnswerer = std::function<std::string(bool save, const char* start)>;

  QtHost();

  bool has_frame() override;
  void pump_msgs() override;
  void wait_msgs(long long ms) override;
  void set_staMsg(const char* txt) override;
  void set_staGad(const char* txt) override;
  int box(const char* text, const char* caption, int style, bool owned) override;
  long long clock_ms() override;
  void sleep_ms(long long ms) override;
  proDlg* new_proDlg() override;
  void del_proDlg(proDlg* d) override;

  // The frame whose status bar and MDI area the host serves; null while there is none.
  void set_frame(ulkFrm* frm) { _frm = frm; }
  ulkFrm* get_frame() const { return _frm; }

  // The File Open and Save As dialogs; empty when the user cancelled.
  std::string ask_fileName(bool save, const char* start);

  void set_boxAnswerer(BoxAnswerer f) { _boxAns = std::move(f); }
  void set_fileAnswerer(FileAnswerer f) { _fileAns = std::move(f); }
  // Replaces the clock, so that tests can step time.
  void set_clock(std::function<long long()> f) { _clock = std::move(f); }

 private:
  ulkFrm* _frm = nullptr;
  std::chrono::steady_clock::time_point _start;
  BoxAnswerer _boxAns;
  FileAnswerer _fileAns;
  std::function<long long()> _clock;
};

// The installed desktop host, or null in a run without the desktop.
QtHost* get_qtHost();
// The desktop's start-up: installs h as the host (not owned) after install_all filled the
// tables, and adds the desktop's windows to them.
void install_desktop(QtHost* h);
