/*
 * Looks up OpenAL Soft's loopback extension functions by name through alcGetProcAddress and wraps
 * them, so the tests can open a loopback device, give its context stereo float samples at
 * kLoopbackRate, and render the mix into a vector on demand.
 */
#include "OpenALLoopback.h"

#include <AL/alext.h>

namespace {

template <typename Function>
Function LoopbackFunction(const char* name) {
  // A null device asks for functions that do not depend on any device; a missing extension gives
  // null.
  return reinterpret_cast<Function>(alcGetProcAddress(nullptr, name));
}

}  // namespace

ALCdevice* OpenLoopbackDevice() {
  const auto open = LoopbackFunction<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
  return open ? open(nullptr) : nullptr;
}

const ALCint* LoopbackContextAttributes() {
  // The zero at the end closes the attribute list.
  static const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                      ALC_STEREO_SOFT,
                                      ALC_FORMAT_TYPE_SOFT,
                                      ALC_FLOAT_SOFT,
                                      ALC_FREQUENCY,
                                      kLoopbackRate,
                                      0};
  return attributes;
}

std::vector<float> RenderLoopback(ALCdevice* device, int frames) {
  // Looked up once, at the first render, and kept for every later call.
  static const auto render = LoopbackFunction<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
  // Two floats per frame because the format is stereo: 500 frames give 1000 floats.
  std::vector<float> samples(2 * static_cast<std::size_t>(frames));
  render(device, samples.data(), frames);
  return samples;
}
