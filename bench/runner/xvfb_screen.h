// The screen of an Xvfb server started with -fbdir, read straight from the memory-mapped file the
// server draws into (an XWD image: a header, a colour map, then the pixels), so a watcher sees a
// pixel the moment the server has drawn it, without asking the server anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dishaim::bench {

class XvfbScreen {
  public:
    // Maps the file; throws std::runtime_error when it cannot be read as a 32-bit XWD screen.
    explicit XvfbScreen(const std::string& path);
    ~XvfbScreen();
    XvfbScreen(const XvfbScreen&) = delete;
    XvfbScreen& operator=(const XvfbScreen&) = delete;

    // True when any pixel of the sampled grid has colour: every `columnStep`-th pixel of every
    // `rowStep`-th row, so a watcher can look many times a millisecond.
    bool anyLit(int columnStep, int rowStep) const;

  private:
    void* mapping_ = nullptr;
    std::size_t mappingBytes_ = 0;
    const std::uint8_t* pixels_ = nullptr;
    std::size_t bytesPerRow_ = 0;
    std::uint32_t colourMask_ = 0;
    int widthPx_ = 0;
    int heightPx_ = 0;
};

}  // namespace dishaim::bench
