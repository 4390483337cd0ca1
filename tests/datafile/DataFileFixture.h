// The fixture of the data file tests, shared by the portable ones and each
// platform's own: an empty store, no data file chosen, a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include "support/OwnSession.h"
#include "support/TempFolder.h"

namespace ostrin {

class DataFileTest : public ::testing::Test {
 protected:
  OwnSession own;  // an empty store and no data file
  TempFolder folder;
};

}  // namespace ostrin
