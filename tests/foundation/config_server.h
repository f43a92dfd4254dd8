/*
 * Serves stored JSON bodies over loopback HTTP, so that configuration loading can be tested with
 * real requests. A test fills the map through Set, and the handler that the constructor registers
 * looks up the query's file name there; both hold the same mutex. RequestedFiles works from the
 * server's own request log instead, so it also lists names that were answered with 404.
 */
#pragma once

#include "engine/net/url.h"
#include "support/loopback_server.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Reelplot::Testing {

/// A configuration server on loopback: GET /config?project=P&file=NAME.json answers the document stored under
/// NAME.json, 404 for one it does not hold.
class ConfigServer {
public:
    explicit ConfigServer(LoopbackOptions options = {}) : server(options) {
        server.Route("GET", "/config", [this](const LoopbackRequest& request) {
            const std::lock_guard lock(mutex);
            const std::string file = Parameter(request.query, "file");
            const auto found = documents.find(file);
            if (found == documents.end())
                return LoopbackReply{.status = 404, .body = "no such document"};
            return LoopbackReply{.body = found->second, .contentType = "application/json"};
        });
    }

    void Set(const std::string& file, std::string body) {
        const std::lock_guard lock(mutex);
        documents[file] = std::move(body);
    }

    std::string Url() const { return server.Url("/config"); }

    /// The named documents asked for, in order; the main document without a name is left out.
    std::vector<std::string> RequestedFiles() const {
        std::vector<std::string> files;
        for (const LoopbackRequest& request : server.Requests())
            if (std::string file = Parameter(request.query, "file"); !file.empty())
                files.push_back(std::move(file));
        return files;
    }

    // Walks the pairs between ampersands and decodes the first match. In "project=P&file=A.json"
    // the first pair ends at 9, the next starts at 10 and ends at 21, the clamped length. A
    // missing parameter and an empty one both give an empty string.
    static std::string Parameter(const std::string& query, const std::string& name) {
        for (std::size_t start = 0; start <= query.size();) {
            const std::size_t end = std::min(query.find('&', start), query.size());
            const std::string pair = query.substr(start, end - start);
            if (pair.starts_with(name + "="))
                return Engine::PercentDecode(pair.substr(name.size() + 1), true);
            // After the last pair this is size + 1, which ends the loop.
            start = end + 1;
        }
        return {};
    }

    LoopbackServer server;

private:
    mutable std::mutex mutex;
    std::map<std::string, std::string> documents;
};

}  // namespace Reelplot::Testing
