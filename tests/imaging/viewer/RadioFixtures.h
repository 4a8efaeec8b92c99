/* The imaging module started for a test with the program's resources, and
 * ended after it. */
#ifndef TESTS_IMAGING_VIEWER_RADIOFIXTURES_H
#define TESTS_IMAGING_VIEWER_RADIOFIXTURES_H

#include <gtest/gtest.h>

#include "C/imaging/viewer/RadioModule.h"
#include "tests/support/TestSupport.h"

class RadioModuleTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    LoadTestResources();
    RadioModuleTerm();
    ASSERT_EQ(1, RadioModuleInit());
  }
  void TearDown() override { RadioModuleTerm(); }
};

#endif
