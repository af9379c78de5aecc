/*
 * Writes a complete nginx configuration into a temporary folder, starts nginx on a free port as a
 * child process and waits until the port accepts connections. A failed start is tried again with
 * another port, and pid_ is set only once the server has answered, which is what Running reports.
 * Tests then put files under the served root and read the access log back as text.
 */
#include "NginxServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace testsupport {

namespace {

constexpr const char* NginxProgram = "/usr/sbin/nginx";

// Binding to port 0 makes the system choose a free port, which is released again for nginx to
// take. Another process may grab it in between, and the constructor's retries cover that.
int FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

// A completed connection is enough to show that something listens; no request is sent, so the
// access log stays empty.
bool Answers(int port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

}  // namespace

NginxServer::NginxServer() {
    // Without the program pid_ stays -1 and nothing is set up.
    if (::access(NginxProgram, X_OK) != 0) return;
    namespace fs = std::filesystem;
    const fs::path dir = folder_.Path();
    // The worker runs as nobody and must reach the served files.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(Root() / "forbidden");
    fs::create_directories(Root() / "broken");
    fs::create_directories(dir / "temp");
    // Each attempt picks a new port and rewrites the configuration to match; the loop ends as soon
    // as pid_ is set.
    for (int attempt = 0; attempt < 5 && pid_ < 0; ++attempt) {
        port_ = FreePort();
        const std::string d = dir.string();
        // Logs, pid file and temp paths all point into the folder, so no system directory has to
        // be writable. The unnamed stream closes with this statement, before nginx reads the file.
        std::ofstream(dir / "nginx.conf")
            << "worker_processes 1;\n"
            << "pid " << d << "/nginx.pid;\n"
            << "events { worker_connections 64; }\n"
            << "http {\n"
            << "  log_format t '$request_method $uri $status ims=[$http_if_modified_since] "
               "range=[$http_range]';\n"
            << "  access_log " << d << "/access.log t;\n"
            << "  client_body_temp_path " << d << "/temp/body;\n"
            << "  proxy_temp_path " << d << "/temp/proxy;\n"
            << "  fastcgi_temp_path " << d << "/temp/fastcgi;\n"
            << "  uwsgi_temp_path " << d << "/temp/uwsgi;\n"
            << "  scgi_temp_path " << d << "/temp/scgi;\n"
            << "  server {\n    listen 127.0.0.1:" << port_ << ";\n"
            << "    root " << d << "/www;\n"
            << "    location /forbidden/ { deny all; }\n"
            << "    location /broken/ { return 500; }\n  }\n}\n";
        const pid_t child = ::fork();
        if (child == 0) {
            // "daemon off;" keeps nginx in the foreground, so the forked pid is the one to signal
            // and wait for.
            const std::string prefix = d + "/", conf = d + "/nginx.conf", log = d + "/error.log";
            ::execl(NginxProgram, NginxProgram, "-p", prefix.c_str(), "-c", conf.c_str(), "-e", log.c_str(),
                    "-g", "daemon off;", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // 200 rounds with 10 ms sleeps give each attempt about two seconds.
        for (int wait = 0; wait < 200; ++wait) {
            if (Answers(port_)) {
                pid_ = child;
                break;
            }
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) break;  // port taken or bad set-up
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A result of 0 means the child is still running without having answered, so it is stopped
        // and reaped. If the loop above already reaped it, waitpid returns -1 and no signal goes
        // to a pid that may have been reused.
        if (pid_ < 0 && ::waitpid(child, nullptr, WNOHANG) == 0) {
            ::kill(child, SIGTERM);
            ::waitpid(child, nullptr, 0);
        }
    }
}

NginxServer::~NginxServer() {
    // The guard matters because kill with -1 would signal every process this user may signal. The
    // folder is a member, so it outlives nginx.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

std::string NginxServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

std::string NginxServer::AccessLog() const {
    std::ifstream file(folder_.Path() / "access.log");
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::filesystem::path NginxServer::Serve(const std::string& name, const std::string& bytes) {
    namespace fs = std::filesystem;
    // The name may contain subfolders, which are created, but must be relative: an absolute path
    // would replace Root().
    const fs::path path = Root() / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    return path;
}

}  // namespace testsupport
