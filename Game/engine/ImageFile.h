#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace ImageLib {

// A picture file open for binary reading; closed when the object goes. Anything but a regular
// file is left unopened, as a missing one is. Back slashes in the
// name are read as slashes, so names written with either separator open the same file.
class ImageFile {
 public:
  explicit ImageFile(const std::string& name);
  ~ImageFile();
  ImageFile(const ImageFile&) = delete;
  ImageFile& operator=(const ImageFile&) = delete;

  bool IsOpen() const { return m_file != nullptr; }
  FILE* Handle() const { return m_file; }
  // The name as opened, for messages.
  const std::string& Name() const { return m_name; }
  // The file's length in bytes, which bounds the picture a compressed format can hold; 0
  // when it is not open.
  size_t Size() const;

 private:
  std::string m_name;
  FILE* m_file = nullptr;
};

}  // namespace ImageLib
