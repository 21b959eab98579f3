// picture_generator --map-lines FILE --out DIR [--preview DIR]
//
// Writes the program's six screen image files into DIR, the map drawn from the polylines of FILE
// (made by topo_to_lines.mjs). With --preview it also writes a PBM of each picture. The output
// depends on nothing but FILE: running it again gives the same bytes.
#include <cstdio>
#include <string>
#include <string_view>

#include "image_file_writer.h"
#include "map_lines.h"
#include "picture_set.h"

namespace {

int usage() {
    std::fputs("usage: picture_generator --map-lines FILE --out DIR [--preview DIR]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mapLinesPath;
    std::string outDir;
    std::string previewDir;
    for (int index = 1; index < argc; ++index) {
        const std::string_view option = argv[index];
        if (index + 1 >= argc) return usage();
        const std::string value = argv[++index];
        if (option == "--map-lines") {
            mapLinesPath = value;
        } else if (option == "--out") {
            outDir = value;
        } else if (option == "--preview") {
            previewDir = value;
        } else {
            return usage();
        }
    }
    if (mapLinesPath.empty() || outDir.empty()) return usage();

    std::string error;
    const auto mapLines = dishaim::pictures::readMapLines(mapLinesPath, error);
    if (!mapLines) {
        std::fprintf(stderr, "picture_generator: %s\n", error.c_str());
        return 1;
    }
    for (const auto& picture : dishaim::pictures::makePictures(*mapLines)) {
        const std::string path = outDir + "/" + picture.fileName;
        if (!dishaim::pictures::writeFileBytes(path,
                                               dishaim::pictures::imageFileBytes(picture.screen))) {
            std::fprintf(stderr, "picture_generator: cannot write %s\n", path.c_str());
            return 1;
        }
        if (!previewDir.empty()) {
            const std::string stem = picture.fileName.substr(0, picture.fileName.find('.'));
            const std::string previewPath = previewDir + "/" + stem + ".pbm";
            if (!dishaim::pictures::writeFileBytes(
                    previewPath, dishaim::pictures::previewPbmBytes(picture.screen))) {
                std::fprintf(stderr, "picture_generator: cannot write %s\n", previewPath.c_str());
                return 1;
            }
        }
    }
    return 0;
}
