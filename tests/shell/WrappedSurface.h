#pragma once

#include <memory>
#include <utility>

#include "platform/GLSurface.h"

// A surface that passes every call to another (a headless one in the tests), so that a test
// can watch or change one of them.
class WrappedSurface : public GLSurface {
 public:
  explicit WrappedSurface(std::unique_ptr<GLSurface> inner) : m_inner(std::move(inner)) {}

  bool MakeCurrent() override { return m_inner->MakeCurrent(); }
  bool IsCurrent() const override { return m_inner->IsCurrent(); }
  void ReleaseCurrent() override { m_inner->ReleaseCurrent(); }
  ProcLookUp ProcAddressLookUp() const override { return m_inner->ProcAddressLookUp(); }
  void BindFramebuffer() override { m_inner->BindFramebuffer(); }
  void Present() override { m_inner->Present(); }
  int PixelWidth() const override { return m_inner->PixelWidth(); }
  int PixelHeight() const override { return m_inner->PixelHeight(); }
  void MakeKeyAndVisible() override { m_inner->MakeKeyAndVisible(); }

 private:
  std::unique_ptr<GLSurface> m_inner;
};
