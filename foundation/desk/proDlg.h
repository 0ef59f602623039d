// The progress dialog of scan and solve as the core sees it; the GUI host makes the real one.
#pragma once

class proDlg {
 public:
  virtual ~proDlg() = default;
  virtual int cancelled() = 0;
  virtual int set_status(const char* txt) = 0;
  virtual void update(const char* txt) = 0;
  // A new run: counters, clock and the cancel flag afresh, Cancel offered.
  virtual void restart() {}
  // The run is over: the time stops and OK takes Cancel's place.
  virtual void finish() {}
  // The solve's gauges: the preparation at step of total (0: not known yet), and the loadings
  // solved, a block of loadings solved together counting its share of the pass under way.
  virtual void sho_solStep(int step, int total) {
    (void)step;
    (void)total;
  }
  virtual void sho_loaDone(long double loadings) { (void)loadings; }
};
