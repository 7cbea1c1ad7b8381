/*
 * Sets up each sound test: a private resource folder and the global sound library opened on a
 * loopback device. It then restores the globals that tests change, and provides two helpers that
 * inspect rendered samples and captured output.
 */
#include "SoundLibraryFixture.h"

#include <algorithm>

#include "engine/Music.h"
#include "engine/Sound.h"
#include "engine/SoundLibrary.h"
#include "platform/DeviceFacts.h"
#include "platform/Folders.h"

void SoundLibraryFixture::SetUp() {
  // The folder is set before the library opens, so every sound resolves inside the test's folder.
  SetResourceFolder(m_folder.Path());
  m_device = OpenLoopbackDevice();
  // A failed ASSERT in SetUp skips the test body, since nothing would play without the device.
  ASSERT_NE(m_device, nullptr) << "OpenAL Soft's loopback device is needed";
  ASSERT_TRUE(g_soundLibrary.Open(m_device, LoopbackContextAttributes()));
}

void SoundLibraryFixture::TearDown() {
  // Shutdown comes first, then the music player and the global settings go back to their defaults
  // for the next test.
  ShutdownSoundLib();
  g_musicPlayer.reset();
  SetResourceFolder("");
  g_music = true;
  g_soundFX = true;
  g_isOtherMusicPlaying = false;
}

bool IsSilent(const std::vector<float>& samples) {
  return std::all_of(samples.begin(), samples.end(), [](float sample) { return sample == 0.0f; });
}

int CountOccurrences(const std::string& output, const std::string& text) {
  int count = 0;
  for (std::size_t at = output.find(text); at != std::string::npos;
       at = output.find(text, at + text.size())) {
    ++count;
  }
  return count;
}
