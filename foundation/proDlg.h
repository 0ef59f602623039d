// The progress dialog of scan and solve as the core sees it; the GUI host makes the real one.
#pragma once

class proDlg {
 public:
  virtual ~proDlg() = default;
  virtual int cancelled() = 0;
  virtual int set_status(const char* txt) = 0;
  virtual void update(const char* txt) = 0;
};
