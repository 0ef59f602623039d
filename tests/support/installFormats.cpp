// Every test program that links the formats library starts with its readers installed, as
// the program does at start-up.
#include <gtest/gtest.h>

#include "formats/install_formats.h"

namespace {
struct InstallFormats : ::testing::Environment {
  void SetUp() override { install_formats(); }
};
const auto* installed = ::testing::AddGlobalTestEnvironment(new InstallFormats);
}  // namespace
