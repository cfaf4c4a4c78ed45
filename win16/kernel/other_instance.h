// Another running copy of the program, as KERNEL knows it for WinMain's
// hPrevInstance: whether one runs, and a way to ask it to come forward
// (FindWindow and BringWindowToTop in a second start). The real program's is
// the per-user lock (instance_lock.h); a headless run may pretend one.
#pragma once

namespace win16 {

class OtherInstance {
public:
    virtual ~OtherInstance() = default;
    // True when another start of the program runs.
    virtual bool running() const = 0;
    // Asks it to come to the front; false when none answered.
    virtual bool raise() = 0;
};

// A copy that runs, or not, as a test or the script runner says; it records
// the request to come forward instead of sending it anywhere.
class PretendedInstance final : public OtherInstance {
public:
    explicit PretendedInstance(bool running) : running_(running) {}
    bool running() const override { return running_; }
    bool raise() override {
        raised_ = true;
        return running_;
    }
    bool raised() const { return raised_; }

private:
    bool running_;
    bool raised_ = false;
};

}  // namespace win16
