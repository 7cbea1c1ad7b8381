#include "HeadlessGame.h"

#include <time.h>

#include "platform/DeviceFacts.h"
#include "platform/DeviceProfile.h"
#include "platform/Folders.h"
#include "states/Frame.h"

HeadlessGame::HeadlessGame() {
  SetDocumentsFolder(m_documents.Path());
  const DeviceProfile& device = *FindDeviceProfile("ipad");
  SetCurrentDevice(device);
  PublishDeviceFacts(device);
  m_surface = HeadlessGLSurface::Create(device.PixelWidth(), device.PixelHeight());
}

HeadlessGame::~HeadlessGame() {
  SetDocumentsFolder("");
}

void HeadlessGame::Frame() {
  m_surface->BindFramebuffer();
  DrawFrame();
  m_surface->Present();
}

double CpuSeconds(int clock) {
  timespec now{};
  clock_gettime(static_cast<clockid_t>(clock), &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
