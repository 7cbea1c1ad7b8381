/*
 * Fills a FramebufferFunctions table by asking a caller-given loader for each
 * GL_OES_framebuffer_object entry point by name, casting each untyped pointer to that field's own
 * function type.
 */
#include "platform/FramebufferFunctions.h"

namespace {

// The pointer type is deduced from the field, so one template serves all ten entry points; the
// field is written even when the loader answers null.
template <class Function>
bool LookUp(Function& function, void* (*lookUp)(const char*), const char* name) {
  function = reinterpret_cast<Function>(lookUp(name));
  return function != nullptr;
}

}  // namespace

bool LookUpFramebufferFunctions(FramebufferFunctions& f, void* (*lookUp)(const char*)) {
  // The && chain stops at the first missing name, so later fields keep what they held before (null
  // in a fresh table) and the caller gets false.
  return LookUp(f.genFramebuffers, lookUp, "glGenFramebuffersOES") &&
         LookUp(f.deleteFramebuffers, lookUp, "glDeleteFramebuffersOES") &&
         LookUp(f.bindFramebuffer, lookUp, "glBindFramebufferOES") &&
         LookUp(f.genRenderbuffers, lookUp, "glGenRenderbuffersOES") &&
         LookUp(f.deleteRenderbuffers, lookUp, "glDeleteRenderbuffersOES") &&
         LookUp(f.bindRenderbuffer, lookUp, "glBindRenderbufferOES") &&
         LookUp(f.renderbufferStorage, lookUp, "glRenderbufferStorageOES") &&
         LookUp(f.framebufferRenderbuffer, lookUp, "glFramebufferRenderbufferOES") &&
         LookUp(f.framebufferTexture2D, lookUp, "glFramebufferTexture2DOES") &&
         LookUp(f.checkFramebufferStatus, lookUp, "glCheckFramebufferStatusOES");
}
