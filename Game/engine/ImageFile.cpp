/*
 * Opens a picture file for reading only when it is a regular file, closes it on destruction, and
 * reads its length from the open handle.
 */
#include "engine/ImageFile.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/SafeFiles.h"

namespace ImageLib {

ImageFile::ImageFile(const std::string& name) : m_name(name) {
  std::replace(m_name.begin(), m_name.end(), '\\', '/');
  if (IsRegularFile(m_name)) {
    m_file = std::fopen(m_name.c_str(), "rb");
  }
}

ImageFile::~ImageFile() {
  if (m_file != nullptr) {
    std::fclose(m_file);
  }
}

size_t ImageFile::Size() const {
  struct stat status {};
  if (m_file == nullptr || fstat(fileno(m_file), &status) != 0) {
    return 0;
  }
  return static_cast<size_t>(status.st_size);
}

}  // namespace ImageLib
