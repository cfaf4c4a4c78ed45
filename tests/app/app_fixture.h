// The real application's procedures on the headless driver, one System per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/kalto.h"
#include "win16/drivers/headless/headless_driver.h"
#include "win16/startup/system.h"

class AppTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the move empties d. If start() fails, the assertion ends
    // SetUp with wizard not reset, and the test body is skipped.
    void SetUp() override {
        auto d = std::make_unique<win16::HeadlessDriver>(1024, 768);
        driver = d.get();
        std::string why;
        driver->open(why);
        ASSERT_TRUE(win16::System::start(std::move(d), why)) << why;
        InitWizardState(&wizard);
    }
    // Runs even after a fatal failure in SetUp, so stop() can follow a failed start().
    void TearDown() override { win16::System::stop(); }

    // Not owned: the unique_ptr it came from was handed to System.
    win16::HeadlessDriver* driver = nullptr;
};
