// Test helpers: a fresh temporary folder that goes with its owner, alone or with a quiet host
// and an empty log, for the tests that write their input files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/Message.h"
#include "platform/ScriptedHost.h"

// A new folder /tmp/<tag>_XXXXXX; an empty path when none could be made.
inline std::filesystem::path make_tmpDir(const std::string& tag) {
  std::string tmpl = "/tmp/" + tag + "_XXXXXX";
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl;
}

// Writes bytes to file name in dir, byte for byte; its path.
inline std::string write_file(const std::filesystem::path& dir, const std::string& name,
                              const std::string& bytes) {
  std::filesystem::path p = dir / name;
  std::ofstream(p, std::ios::binary) << bytes;
  return p.string();
}

// The bytes of a file; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TmpDir {
  std::filesystem::path path;
  explicit TmpDir(const std::string& tag) : path(make_tmpDir(tag)) {}
  ~TmpDir() { std::filesystem::remove_all(path); }
};

// A fresh folder, a scripted host (bug reports don't really wait, boxes are recorded and
// answered from host.answers) and an empty log.
struct TmpEnv {
  std::filesystem::path dir;
  ScriptedHost host;
  ScopedHost scope{host};
  explicit TmpEnv(const std::string& tag) {
    Msg.clear();
    dir = make_tmpDir(tag);
  }
  ~TmpEnv() { std::filesystem::remove_all(dir); }
  std::string write(const std::string& name, const std::string& bytes) const {
    return write_file(dir, name, bytes);
  }
};
