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

    // What went wrong with the last file asked for, naming it and the places looked in ("USA.OVL
    // was not found in ., /usr/bin/pictures, ..."); empty when nothing did.
    const std::string& problem() const { return problem_; }

  private:
    std::vector<std::string> directories_;
    std::string problem_;
};

}  // namespace dishaim
