// The pictures as files in directories: the native front-ends' `PictureFiles`.
#pragma once

#include <string>
#include <vector>

#include "console/picture_files.h"

namespace dishaim {

// Looks for a name in each directory in turn ("" is the current directory); only plain names are
// looked up. A directory in place of the file, or a file that cannot be opened, counts as failed.
class DirectoryPictureFiles : public PictureFiles {
  public:
    explicit DirectoryPictureFiles(std::vector<std::string> directories);
    OpenResult open(const std::string& name) override;

  private:
    std::vector<std::string> directories_;
};

}  // namespace dishaim
