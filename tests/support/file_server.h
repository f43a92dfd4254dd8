#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Reelplot::Testing {

/// Serves the files of a folder on a loopback port, over HTTP, or over HTTPS with a self-signed certificate that no
/// client trusts. Stops when destroyed.
class FileServer {
public:
    enum class Kind { Plain, SelfSigned };

    explicit FileServer(std::string folder, Kind kind = Kind::Plain);
    FileServer(const FileServer&) = delete;
    FileServer& operator=(const FileServer&) = delete;
    ~FileServer();

    std::string Url(std::string_view file) const;

private:
    struct Running;
    std::unique_ptr<Running> running;
};

}  // namespace Reelplot::Testing
