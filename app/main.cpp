// The program's entry: the start-up state of every run, then, with BATCHRUN set, the batch run
// of the file named on the command line. The desktop frame is not built yet.
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "app/BatchHost.h"
#include "app/install_all.h"
#include "app/runDriver.h"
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

}  // namespace

int main(int argc, char** argv) {
  const std::string exe = exe_path(argc > 0 ? argv[0] : nullptr);
  std::vector<const char*> args(argv, argv + argc);
  if (args.empty()) args.push_back(nullptr);
  args[0] = exe.c_str();
  scan_cmdLine(static_cast<int>(args.size()), args.data());

  if (!is_batchRun()) {
    std::fprintf(stderr, "ulk: the desktop program is not built; set BATCHRUN to run a model\n");
    std::fprintf(stderr, "%s\n", str_batchUsage());
    return BATCH_USAGE;
  }
  if (get_startMode() != 2) {
    std::fprintf(stderr, "%s\n", str_batchUsage());
    return BATCH_USAGE;
  }
  set_host(&batch_host());
  install_all();
  open_recFile();
  // No settings file is read yet, and a missing one leaves recording off: the record file
  // goes at exit and the run counter stays.
  set_record(0);
  return run_batch(get_cmdLineFile());
}
