#pragma once

#include <AL/alc.h>

#include <vector>

// OpenAL Soft's loopback device: nothing is played until the test renders it, so what a
// source plays can be read back sample by sample without a sound card or a clock.
constexpr int kLoopbackRate = 22050;

// A loopback device of stereo float samples at kLoopbackRate, and the attributes a context
// on it needs. Null when the implementation has no loopback device.
ALCdevice* OpenLoopbackDevice();
const ALCint* LoopbackContextAttributes();

// Mixes `frames` frames on the device; interleaved left, right.
std::vector<float> RenderLoopback(ALCdevice* device, int frames);
