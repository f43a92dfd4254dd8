/*
 * Serves a folder through httplib from a thread of its own. The constructor makes a throwaway
 * certificate if one is needed, binds the port and waits for the server to listen; the destructor
 * stops it and joins the thread.
 */
#include "support/file_server.h"

#include "support/make_clip.h"
#include "support/temp_folder.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace Reelplot::Testing {

// `keys` holds the generated key and certificate, and lives as long as the server that uses them.
struct FileServer::Running {
    TempFolder keys;
    std::unique_ptr<httplib::Server> server;
    std::string scheme;
    int port = 0;
    std::thread thread;
};

FileServer::FileServer(std::string folder, Kind kind) : running(std::make_unique<Running>()) {
    if (kind == Kind::SelfSigned) {
        const std::string key = running->keys / "key.pem";
        const std::string certificate = running->keys / "certificate.pem";
        RunTool({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate,
                 "-days", "1", "-subj", "/CN=localhost"});
        running->server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
        running->scheme = "https";
    } else {
        running->server = std::make_unique<httplib::Server>();
        running->scheme = "http";
    }
    if (!running->server->is_valid() || !running->server->set_mount_point("/", folder))
        throw std::runtime_error("cannot serve " + folder);
    // Binding happens here and not on the thread, so the port is known, and Url is usable, once
    // the constructor returns.
    running->port = running->server->bind_to_any_port("127.0.0.1");
    if (running->port <= 0)
        throw std::runtime_error("cannot bind a loopback port");
    // The thread borrows the server by raw pointer, so it must be joined before `running` is
    // freed.
    running->thread = std::thread([server = running->server.get()] { server->listen_after_bind(); });
    // Stopping is only heard once it listens.
    for (int tries = 0; tries < 5000 && !running->server->is_running(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Stopping makes the listening call return, which lets the join finish; destroying a thread that
// is still joinable would terminate the process.
FileServer::~FileServer() {
    running->server->stop();
    running->thread.join();
}

// `file` comes without a leading slash, as one is added here.
std::string FileServer::Url(std::string_view file) const {
    return running->scheme + "://127.0.0.1:" + std::to_string(running->port) + "/" + std::string(file);
}

}  // namespace Reelplot::Testing
