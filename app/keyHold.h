// The key that closed a dialog, still held down: its repeats reach no window. X11 repeats a held
// key as a release and a press of one time stamp, and Qt marks only some of them as repeats; so
// a press counts as a new one only when the key was let go at another moment than it came back.
#pragma once

#include <QObject>

class keyHold : public QObject {
 public:
  // Holds the key from now until it is let go and pressed anew (or another key is pressed).
  // down: the key is down now (its press closed the dialog); otherwise its release did, at
  // time stamp ts.
  static void hold(int key, bool down, unsigned long long ts);
  // The key held, 0 when none.
  static int held();
  // On the application once, before any other filter: a filter installed later sees the
  // events first, and one that counts or acts on keys must see the repeats the hold drops.
  static void install();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  int _key = 0;
  bool _down = false;
  unsigned long long _relTs = 0;  // the time stamp of its last release
};
