// A short tone through SDL audio, played on a thread of its own so that a
// beep never waits for a sound server. Where no audio device opens there is
// silence: a beep never fails and never prints.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

namespace win16 {

class Beeper {
public:
    Beeper() = default;
    ~Beeper();  // cuts a tone still playing short
    Beeper(const Beeper&) = delete;
    Beeper& operator=(const Beeper&) = delete;

    // Starts the tone, unless one is still playing (beeps don't queue up).
    void beep();

private:
    struct LibraryCloser {
        void operator()(void* handle) const;
    };

    void play(std::stop_token stop);
    void quietenAlsa();

    std::atomic<bool> playing_{false};
    std::unique_ptr<void, LibraryCloser> alsa_;  // touched by the worker only
    std::jthread worker_;
};

}  // namespace win16
