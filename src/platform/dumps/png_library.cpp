/*
 * Opens the libpng shared object and fills a `PngLibrary` with the addresses of its functions. The
 * handle is neither kept nor closed, so the addresses stay valid until the process ends.
 */
#include "platform/dumps/png_library.h"

#include <dlfcn.h>

namespace dishaim {

namespace {

// Two steps are needed, since # takes its argument unexpanded: the outer macro lets the version
// number expand first.
#define DISHAIM_TEXT_OF(number) #number
#define DISHAIM_TEXT(number) DISHAIM_TEXT_OF(number)
// libpng16.so.16 for libpng 1.6.
constexpr const char* kSharedObject =
    "libpng" DISHAIM_TEXT(PNG_LIBPNG_VER_DLLNUM) ".so." DISHAIM_TEXT(PNG_LIBPNG_VER_SONUM);
#undef DISHAIM_TEXT
#undef DISHAIM_TEXT_OF

template <typename Function>
bool find(void* module, const char* name, Function& function, std::string& why) {
    // The cast takes its type from the field passed in, so the name must be that field's function;
    // the compiler cannot check the pair.
    function = reinterpret_cast<Function>(::dlsym(module, name));
    if (function == nullptr) why = std::string(kSharedObject) + " has no " + name;
    return function != nullptr;
}

}  // namespace

bool loadPngLibrary(PngLibrary& library, std::string& why) {
    void* module = ::dlopen(kSharedObject, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* error = ::dlerror();
        why = error != nullptr ? error : std::string("cannot load ") + kSharedObject;
        return false;
    }
    // The chain stops at the first missing function, so `why` names that one.
    return find(module, "png_create_write_struct", library.createWriteStruct, why) &&
           find(module, "png_create_info_struct", library.createInfoStruct, why) &&
           find(module, "png_destroy_write_struct", library.destroyWriteStruct, why) &&
           find(module, "png_set_longjmp_fn", library.setLongjmpFn, why) &&
           find(module, "png_init_io", library.initIo, why) &&
           find(module, "png_set_IHDR", library.setIhdr, why) &&
           find(module, "png_write_info", library.writeInfo, why) &&
           find(module, "png_write_row", library.writeRow, why) &&
           find(module, "png_write_end", library.writeEnd, why);
}

}  // namespace dishaim
