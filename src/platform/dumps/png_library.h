// libpng, loaded when a picture is written as a PNG rather than when the program starts: most runs
// write none, and a run that does not load the library starts sooner. The library is the one the
// build's <png.h> belongs to, by its shared object name; once loaded, it stays to the end of the
// process.
#pragma once

#include <png.h>

#include <string>

namespace dishaim {

// The functions of libpng the PNG writer calls.
struct PngLibrary {
    decltype(&png_create_write_struct) createWriteStruct = nullptr;
    decltype(&png_create_info_struct) createInfoStruct = nullptr;
    decltype(&png_destroy_write_struct) destroyWriteStruct = nullptr;
    decltype(&png_set_longjmp_fn) setLongjmpFn = nullptr;
    decltype(&png_init_io) initIo = nullptr;
    decltype(&png_set_IHDR) setIhdr = nullptr;
    decltype(&png_write_info) writeInfo = nullptr;
    decltype(&png_write_row) writeRow = nullptr;
    decltype(&png_write_end) writeEnd = nullptr;
};

// Loads the library (at once when it is already loaded); false, with the loader's reason in `why`,
// when it or one of its functions cannot be found.
bool loadPngLibrary(PngLibrary& library, std::string& why);

}  // namespace dishaim
