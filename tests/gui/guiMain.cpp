// The main of the widget tests: a QApplication (offscreen unless the caller chose a platform, as
// scripts/xvfb_wm.sh does) with the desktop host installed as the program installs it, then the
// tests.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/QtHost.h"
#include "app/install_all.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  static QtHost host;
  install_all();
  install_desktop(&host);
  int rc = RUN_ALL_TESTS();
  set_host(nullptr);
  return rc;
}
