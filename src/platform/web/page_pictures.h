// The pictures of the web page: the files the page has fetched, held in memory and opened by
// name like files in a directory.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/picture_files.h"

namespace dishaim {

// The fetched files, by name; they outlive every run.
using PictureStore = std::map<std::string, std::vector<std::byte>, std::less<>>;

// One run's view of the store.
class PagePictureFiles : public PictureFiles {
  public:
    explicit PagePictureFiles(const PictureStore& store) : store_(store) {}
    OpenResult open(const std::string& name) override;

  private:
    const PictureStore& store_;
};

}  // namespace dishaim
