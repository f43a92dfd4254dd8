/*
 * Makes a uniquely named folder under the system's temporary directory, hands out paths inside it
 * and deletes the whole tree on destruction.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Reelplot::Testing {

TempFolder::TempFolder() : path(std::filesystem::temp_directory_path() / "reelplot-XXXXXX") {
    // mkdtemp replaces the X's in place, so from here on `path` holds the real folder name.
    if (!mkdtemp(path.data()))
        throw std::runtime_error("cannot create " + path);
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TempFolder::operator/(std::string_view relative) const {
    return std::filesystem::path(path) / relative;
}

std::string TempFolder::Write(std::string_view relative, std::string_view content) const {
    const std::filesystem::path file = *this / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

}  // namespace Reelplot::Testing
