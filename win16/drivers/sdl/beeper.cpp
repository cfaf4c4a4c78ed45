#include "win16/drivers/sdl/beeper.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace win16 {

namespace {

constexpr int kRate = 22050;
constexpr int kToneMs = 120;
constexpr double kFrequency = 880.0;
constexpr double kVolume = 0.25;
constexpr int kFadeSamples = kRate / 200;  // 5 ms ramps: no click at either end
// A device that never drains (a stuck server) is given up on after this.
constexpr uint64_t kGiveUpMs = 1500;

// ALSA's library prints its configuration errors (no card, no "default"
// device) on stderr unless given a handler of its own.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);
void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

std::vector<int16_t> tone() {
    const int count = kRate * kToneMs / 1000;
    std::vector<int16_t> samples(size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        const double ramp = std::min({1.0, double(i) / kFadeSamples, double(count - 1 - i) / kFadeSamples});
        const double v = std::sin(2.0 * std::numbers::pi * kFrequency * i / kRate) * kVolume * ramp;
        samples[size_t(i)] = int16_t(std::lround(v * 32767.0));
    }
    return samples;
}

}  // namespace

void Beeper::LibraryCloser::operator()(void* handle) const {
    if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(handle, "snd_lib_error_set_handler"))) set(nullptr);
    dlclose(handle);
}

Beeper::~Beeper() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

void Beeper::quietenAlsa() {
    // The same library SDL loads for its ALSA backend; kept open so that the
    // handler stays in place while SDL opens and closes it.
    if (alsa_) return;
    alsa_.reset(dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL));
    if (!alsa_) return;
    if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa_.get(), "snd_lib_error_set_handler"))) {
        set(&quietAlsaErrors);
    }
}

void Beeper::beep() {
    if (playing_.exchange(true)) return;
    if (worker_.joinable()) worker_.join();  // the last tone's thread, already at its end
    worker_ = std::jthread([this](std::stop_token stop) {
        play(stop);
        playing_ = false;
    });
}

void Beeper::play(std::stop_token stop) {
    // The device is opened for each tone and closed after it, so that an idle
    // program keeps no audio thread (nor a sound server's connection) alive.
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device != 0) {
        const std::vector<int16_t> samples = tone();
        if (SDL_QueueAudio(device, samples.data(), Uint32(samples.size() * sizeof(int16_t))) == 0) {
            SDL_PauseAudioDevice(device, 0);
            const uint64_t start = SDL_GetTicks64();
            while (SDL_GetQueuedAudioSize(device) > 0 && !stop.stop_requested() &&
                   SDL_GetTicks64() - start < kGiveUpMs) {
                SDL_Delay(10);
            }
            // The queue is empty once the device has taken the last buffer;
            // let that buffer play out too.
            if (!stop.stop_requested()) SDL_Delay(1000 * want.samples / kRate + 20);
        }
        SDL_CloseAudioDevice(device);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace win16
