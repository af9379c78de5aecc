#pragma once
// A real nginx on 127.0.0.1 for download tests: its own prefix, configuration, error log and pid file in a
// temporary folder, a free port, static files with Last-Modified, 304 and ranges. Under /forbidden/ it
// answers 403 and under /broken/ 500; every request is written to an access log. Stopped by its pid when the
// object goes.
#include "TestSupport.h"

#include <sys/types.h>
#include <filesystem>
#include <string>

namespace testsupport {

class NginxServer {
public:
    NginxServer();
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    /// Whether nginx is installed and answered; tests skip otherwise.
    bool Running() const { return pid_ > 0; }
    /// "http://127.0.0.1:PORT/"
    std::string BaseUrl() const;
    /// Writes a served file (world-readable, as the worker runs as nobody) and returns its path.
    std::filesystem::path Serve(const std::string& name, const std::string& bytes);
    /// One line per request: "GET /uri STATUS ims=[If-Modified-Since] range=[Range]".
    std::string AccessLog() const;
    std::filesystem::path Root() const { return folder_.Path() / "www"; }

private:
    TempDir folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace testsupport
