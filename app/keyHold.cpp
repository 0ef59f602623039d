// The held closing key's repeats, kept from every window until the key is let go.
#include "app/keyHold.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
keyHold* theHold = nullptr;
}  // namespace

void keyHold::install() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || theHold) return;
  // The application owns it: it lives as long as the events it filters.
  theHold = new keyHold;
  theHold->setParent(app);
  app->installEventFilter(theHold);
}

void keyHold::hold(int key, bool down, unsigned long long ts) {
  install();
  if (!theHold) return;
  theHold->_key = key;
  theHold->_down = down;
  theHold->_relTs = down ? 0 : ts;
}

int keyHold::held() { return theHold ? theHold->_key : 0; }

bool keyHold::eventFilter(QObject*, QEvent* e) {
  if (!_key || (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() != _key) {
    // Another key is typed on purpose: the hold ends there.
    if (e->type() == QEvent::KeyPress) _key = 0;
    return false;
  }
  const unsigned long long ts = k->timestamp();
  if (e->type() == QEvent::KeyRelease) {
    _down = false;
    _relTs = ts;
    return true;
  }
  // Still down, or back at the very moment it was let go: a repeat. A time stamp of 0 tells
  // nothing (an event made by the program), so such a press is a new one.
  if (_down || k->isAutoRepeat() || (ts != 0 && ts == _relTs)) {
    _down = true;
    return true;
  }
  _key = 0;
  return false;
}
