// The program's entry: the start-up state of every run, then, with BATCHRUN set, the batch run
// of the file named on the command line, else the desktop frame.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "app/BatchHost.h"
#include "app/QtHost.h"
#include "app/iniFil.h"
#include "app/install_all.h"
#include "app/runDriver.h"
#include "app/ulkFrm.h"
#include "foundation/Global.h"

namespace {

// The executable's own path, whatever the program was started as (a bare name found on the
// PATH, a relative path, a link): the program directory is where the executable lies.
std::string exe_path(const char* argv0) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || p.empty()) p = std::filesystem::absolute(argv0 ? argv0 : "ulk", ec);
  return p.string();
}

// Never destroyed: statics torn down at exit (the message log among them) still report
// through the host.
BatchHost& batch_host() {
  alignas(BatchHost) static unsigned char store[sizeof(BatchHost)];
  static BatchHost* h = ::new (store) BatchHost;
  return *h;
}

// The status of a program that an exception ended (-1 as the system reports it).
constexpr int EXIT_UNHANDLED = -1;

// An exception that reaches the event loop would otherwise leave Qt in an undefined state.
class ulkApp : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* o, QEvent* e) override {
    try {
      return QApplication::notify(o, e);
    } catch (const std::exception& ex) {
      QMessageBox::critical(nullptr, "Unhandled Exception", ex.what());
    } catch (...) {
      QMessageBox::critical(nullptr, "Unhandled Exception", "unknown exception");
    }
    std::_Exit(EXIT_UNHANDLED & 0xFF);
  }
};

int run_desktop(int argc, char** argv, const char* exe) {
  ulkApp app(argc, argv);
  static QtHost qtHost;  // outlives the statics that report at exit through it
  install_all();
  install_desktop(&qtHost);
  // The settings decide recording; the frame makes the record file once they say so.
  set_record(0);
  int rc = 0;
  {
    auto frm = std::make_unique<ulkFrm>(exe);
    frm->show();
    // The start run comes once the frame is on the screen.
    if (get_startMode() == 2)
      QTimer::singleShot(0, frm.get(), [f = frm.get()] { f->evStartRun(); });
    rc = app.exec();
  }
  set_host(nullptr);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string exe = exe_path(argc > 0 ? argv[0] : nullptr);
  std::vector<const char*> args(argv, argv + argc);
  if (args.empty()) args.push_back(nullptr);
  args[0] = exe.c_str();
  scan_cmdLine(static_cast<int>(args.size()), args.data());

  if (!is_batchRun()) return run_desktop(argc, argv, exe.c_str());
  if (get_startMode() != 2) {
    std::fprintf(stderr, "%s\n", str_batchUsage());
    return BATCH_USAGE;
  }
  set_host(&batch_host());
  install_all();
  // A designed abort ends through exit(): the models go with it, as at a run's end, since their
  // lists point before their blocks and would be left as leaks.
  std::atexit(del_slots);
  // Registered after del_slots, so run before it: the model is still there to count.
  std::atexit(end_batchAbort);
  // Recording and the view settings come from the settings file, which a batch run never
  // writes; without one recording stays off and no record file is made.
  set_record(0);
  rea_iniBatch();
  open_recFile();
  return run_batch(get_cmdLineFile());
}
