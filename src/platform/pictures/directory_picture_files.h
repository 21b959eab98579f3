// The pictures as files in directories: the native front-ends' `PictureFiles`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/picture_files.h"

namespace dishaim {

// Looks for a name in each directory in turn ("" is the current directory); only plain names are
// looked up. A file is opened without waiting, so a FIFO with no writer does not hold the run. A
// path that is no regular file (a directory, a FIFO, a device), or a file that cannot be opened,
// counts as failed.
class DirectoryPictureFiles : public PictureFiles {
  public:
    explicit DirectoryPictureFiles(std::vector<std::string> directories);
    OpenResult open(const std::string& name) override;

    // What went wrong with the last file asked for, naming it: where it was looked for ("USA.OVL
    // was not found in ., /usr/bin/pictures, ..."), why it could not be opened or read, or, for a
    // file that was read, what makes it no picture (empty, a wrong first byte, cut short before
    // the data its header gives). Empty when nothing did.
    std::string problem() const;

    // What a file's reading saw, for `problem`: the first bytes (the header) and how many there
    // were, and whether the end was reached.
    struct Reading {
        std::string path;
        std::array<std::uint8_t, 7> header = {};
        std::size_t bytesRead = 0;
        bool endReached = false;
    };

  private:
    std::vector<std::string> directories_;
    std::string problem_;
    Reading reading_;
};

}  // namespace dishaim
