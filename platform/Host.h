// The services the core asks of the desktop: the frame, modal boxes, sounds, the clock
// and the progress dialog. The core never includes a GUI header; it calls the host installed
// at start-up (the headless one unless the GUI installs its own).
#pragma once

#include "platform/boxCodes.h"
#include "platform/dlgReq.h"

class proDlg;

class Host {
 public:
  virtual ~Host() = default;

  // Frame. Without a frame the core takes its null-frame paths: no pumping, no status bar.
  virtual bool has_frame() { return false; }
  virtual void pump_msgs() {}
  // Like pump_msgs, but sleeps until a message comes or ms have passed.
  virtual void wait_msgs(long long) { pump_msgs(); }
  virtual void set_staMsg(const char*) {}
  virtual void set_staGad(const char*) {}

  // A modal box; owned tells whether the frame owns it (false for system boxes).
  // Returns the pressed button, or 0 when the box could not be shown.
  virtual int box(const char* text, const char* caption, int style, bool owned) = 0;

  // A modal dialog by its request's template id, editing the request's record in place. Returns
  // the closing button (boxAns::OK or boxAns::CANCEL); without a desktop nobody can press OK.
  virtual int run_dialog(dlgReq& /*req*/) { return boxAns::CANCEL; }
  // The Open (save false) or Save As dialog starting at start: 1 with the chosen path in out
  // (outLen bytes), 0 for Cancel or a path too long for out (a cut path names another file).
  virtual int ask_fileName(bool /*save*/, const char* /*start*/, char* /*out*/, int /*outLen*/) {
    return 0;
  }
  // The font dialog of fixed-pitch fonts, starting at f and changing it on OK: 1 for OK.
  virtual int ask_font(FontDesc* /*f*/) { return 0; }

  // Sounds: 1 when playing started. stop_sound closes the device opened last.
  virtual int play_sound(const char*) { return 0; }
  virtual void stop_sound() {}

  // A steady clock in milliseconds since the host was made, and a sleep.
  virtual long long clock_ms() = 0;
  virtual void sleep_ms(long long ms) = 0;

  // Advice that a large block just allocated and not yet touched will be filled whole:
  // faulting hundreds of megabytes in small pages can cost more than reading the file.
  virtual void advise_bigBlock(void* p, long long bytes);

  // Cores this process may run on: those of its affinity mask (taskset, a container's or a
  // batch scheduler's CPU set), else the machine's; at least 1.
  virtual int allowed_cores();

  // The progress dialog of scan and solve, or null when the host shows none; the host that
  // made a dialog also frees it.
  virtual proDlg* new_proDlg() { return nullptr; }
  virtual void del_proDlg(proDlg*) {}

  // Called by an abort once it is reported, before the program ends. A host that runs many
  // inputs in one process (the fuzz harness) leaves here by an exception, ending the input only.
  virtual void abort_run() {}
};

// The host in force; the headless host until set_host installs another.
Host& host();
// Installs h (not owned); null puts the headless host back.
void set_host(Host* h);
