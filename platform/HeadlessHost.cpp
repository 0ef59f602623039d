// The host of tests and batch runs, and the slot that holds the host in force.
#include "platform/HeadlessHost.h"

#include <new>
#include <thread>

HeadlessHost::HeadlessHost() : _start(std::chrono::steady_clock::now()) {}

// A box that cannot be shown answers 0; the message log then writes its text to stderr,
// and a confirmation counts as refused.
int HeadlessHost::box(const char*, const char*, int, bool) { return boxAns::NONE; }

long long HeadlessHost::clock_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now() - _start).count();
}

void HeadlessHost::sleep_ms(long long ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {
// Never destroyed: the message log still reports through the host while statics go at exit.
HeadlessHost& headless() {
  alignas(HeadlessHost) static unsigned char store[sizeof(HeadlessHost)];
  static HeadlessHost* h = ::new (store) HeadlessHost;
  return *h;
}
Host* installed = nullptr;
}  // namespace

Host& host() { return installed ? *installed : headless(); }

void set_host(Host* h) { installed = h; }
