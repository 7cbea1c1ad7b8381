#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OpenALLoopback.h"
#include "platform/TemporaryFolder.h"

// A resource folder of the test's own and the sound library open on a loopback device, so
// that nothing plays until the test renders it. Afterwards the library is shut down, the
// music player is gone and the folder and the sound settings are back as they were.
class SoundLibraryFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The path of a file at the top of the resource folder.
  std::string Resource(const std::string& name) const { return m_folder.File(name); }
  std::vector<float> Render(int frames) const { return RenderLoopback(m_device, frames); }

 private:
  TemporaryFolder m_folder;
  ALCdevice* m_device = nullptr;
};

// Whether every sample of a rendering is silent.
bool IsSilent(const std::vector<float>& samples);

// How often `text` occurs in `output`.
int CountOccurrences(const std::string& output, const std::string& text);
