// One input of a fuzz target: the bytes run as a model file the way a batch run runs it, in a
// working folder that is also the program directory, then checked for what a user relies on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The counts that a model written back in the native language must keep.
struct modelCounts {
  int joints = 0, members = 0, sections = 0, materials = 0, loadings = 0, loads = 0;
  bool operator==(const modelCounts&) const = default;
};

// Once per process: installs the fuzz host (questions answered No but the zero-division one,
// aborts thrown back to the harness), makes the working folder under base, makes it the
// program directory and the current folder, and copies the section library secLib into it.
// 0 when the folder could not be made.
int fuzz_init(const char* base, const char* secLib);
// The working folder fuzz_init made.
const std::string& fuzz_dir();
// Runs data as the model file "fuzz<ext>" (ext ".i", ".std", ".sac", ".str", ...): the batch
// run, then, when its log has no error, the model written back in the native language and
// scanned again. Empty when every check held, else what failed (a finding).
// ".ini" runs data as the settings file (start, close, start: what the close wrote must read
// back), ".rec" as the playback file (its lines parsed and dispatched, nothing executed).
std::string fuzz_run(const uint8_t* data, size_t size, const char* ext);
std::string fuzz_runIni(const uint8_t* data, size_t size);
std::string fuzz_runPlay(const uint8_t* data, size_t size);
