#pragma once

#include <functional>
#include <string>

namespace assetgen {

// The resource folder being written. Every file is written under a temporary name and then
// renamed, so that an interrupted run never leaves half a file behind a good name.
class OutputFolder {
 public:
  explicit OutputFolder(std::string root);

  // Writes the file `relative` (for example "data/Figurs/pw.png") through `write`, which is
  // given the temporary path to write to; creates the folders on the way.
  void Write(const std::string& relative,
             const std::function<void(const std::string& path)>& write) const;

  void WriteText(const std::string& relative, const std::string& text) const;
  void CopyFrom(const std::string& source, const std::string& relative) const;

 private:
  std::string m_root;
};

}  // namespace assetgen
