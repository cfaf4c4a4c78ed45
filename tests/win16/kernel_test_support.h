// KERNEL alone, started anew for each test: what the profile files and the
// module need, with no display and no font.
#pragma once

#include <gtest/gtest.h>

#include "win16/kernel/kernel_level.h"

namespace win16::test {

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override { Kernel::start(); }
    void TearDown() override { Kernel::stop(); }
};

}  // namespace win16::test
