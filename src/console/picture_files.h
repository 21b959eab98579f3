// Read-only access to the screen image files, by plain name.
//
// The core never opens files itself: it asks a `PictureFiles`. The front-ends give it one that
// looks in a list of directories (platform/pictures/directory_picture_files.h) or, in the web
// page, the files the page has fetched; tests inject damaged files and read errors through the
// same seam.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace dishaim {

enum class OpenStatus { opened, notFound, notReady, failed };

// One open file; closed when destroyed.
class PictureFile {
  public:
    virtual ~PictureFile() = default;
    // Reads up to buffer.size() bytes; returns how many, 0 at the end. Returns -1 on a read error.
    virtual long read(std::span<std::byte> buffer) = 0;
};

struct OpenResult {
    OpenStatus status = OpenStatus::notFound;
    std::unique_ptr<PictureFile> file;
};

class PictureFiles {
  public:
    virtual ~PictureFiles() = default;
    virtual OpenResult open(const std::string& name) = 0;
};

}  // namespace dishaim
