// The main of every test program: the start-up install of the program, then the tests.
#include <gtest/gtest.h>

#include "app/install_all.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  install_all();
  return RUN_ALL_TESTS();
}
