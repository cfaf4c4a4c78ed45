// The layer on the headless driver, for the fuzzers that run it.
#pragma once

#include <memory>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "win16/drivers/headless/headless_driver.h"
#include "win16/startup/system.h"

namespace fuzz {

// The layer on the headless driver, for the whole run: starting it opens the
// fonts, far too slow to do once an input.
inline win16::HeadlessDriver& headlessSystem() {
    static win16::HeadlessDriver* driver = [] {
        auto owned = std::make_unique<win16::HeadlessDriver>(1024, 768);
        win16::HeadlessDriver* d = owned.get();
        std::string why;
        if (!d->open(why) || !win16::System::start(std::move(owned), why)) fail("no headless system: " + why);
        return d;
    }();
    return *driver;
}

}  // namespace fuzz
