// A committed file of assets/ read whole, for the tests that hold the committed tables.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace dishaim::test {

inline std::string committedAsset(const std::string& name) {
    std::ifstream in(std::filesystem::path(DISHAIM_ASSETS_DIR) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace dishaim::test
