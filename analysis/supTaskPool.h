// A pool of threads that runs the tasks of one job at a time while the calling thread polls.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace supf {

constexpr auto POLL_EVERY = std::chrono::milliseconds(20);

// Threads that run the tasks 0 .. nTask - 1 of one job at a time while the caller polls.
class taskPool {
 public:
  using Job = std::function<void(int task, int worker)>;
  explicit taskPool(int nThr) {
    for (int i = 0; i < nThr; ++i) _th.emplace_back([this, i] { loop(i); });
  }
  ~taskPool() {
    {
      std::lock_guard<std::mutex> lk(_mu);
      _quit = true;
    }
    _cvWork.notify_all();
    for (std::thread& t : _th) t.join();
  }
  // poll runs on the calling thread at the start and then every POLL_EVERY until all is done.
  void run(int nTask, const Job& job, const std::function<void()>& poll) {
    poll();
    if (nTask <= 0) return;
    std::unique_lock<std::mutex> lk(_mu);
    _job = &job;
    _nTask = nTask;
    _next = _done = 0;
    ++_gen;
    _cvWork.notify_all();
    while (_done < _nTask) {
      if (_cvDone.wait_for(lk, POLL_EVERY) == std::cv_status::timeout) {
        lk.unlock();
        poll();
        lk.lock();
      }
    }
    _job = nullptr;
  }

 private:
  void loop(int id) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lk(_mu);
    for (;;) {
      _cvWork.wait(lk, [&] { return _quit || _gen != seen; });
      if (_quit) return;
      seen = _gen;
      while (_job && _next < _nTask) {
        const int t = _next++;
        const Job* job = _job;
        lk.unlock();
        (*job)(t, id);
        lk.lock();
        if (++_done == _nTask) _cvDone.notify_all();
      }
    }
  }
  std::vector<std::thread> _th;
  std::mutex _mu;
  std::condition_variable _cvWork, _cvDone;
  const Job* _job = nullptr;
  int _nTask = 0, _next = 0, _done = 0;
  uint64_t _gen = 0;
  bool _quit = false;
};

}  // namespace supf
