/*
 * Runs a Python HTTPS server as a child process and talks to it through files in a temporary
 * folder. The constructor makes two certificates, an empty routes table and an empty log, forks,
 * and then blocks until the child prints its port into a pipe. If a step fails, the port stays 0
 * and Running() is false. Later calls replace the routes file or read the log, and the destructor
 * stops the child before it deletes the folder.
 */
#include "https_test_server.h"
#include "support/checkout_paths.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testkit {
namespace {

bool MakeCertificate(const std::string& folder, const std::string& name) {
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        folder + "/" + name + ".key' -out '" + folder + "/" + name + ".pem' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace

HttpsTestServer::HttpsTestServer() {
    char pattern[] = "/tmp/paginor-https-XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder_ = pattern;
    cert_ = folder_ + "/server.pem";
    otherCert_ = folder_ + "/other.pem";
    if (!MakeCertificate(folder_, "server") || !MakeCertificate(folder_, "other")) return;
    SetRoutes("{}");
    ClearLog();
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        const std::string script =
            std::string(PAGINOR_SOURCE_DIR) + "/tests/update/core/https_server.py";
        const std::string key = folder_ + "/server.key";
        const std::string routes = folder_ + "/routes.json";
        const std::string log = folder_ + "/log.jsonl";
        execl("/usr/bin/python3", "python3", script.c_str(), cert_.c_str(), key.c_str(),
              routes.c_str(), log.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers copied from the test process.
        _exit(127);
    }
    // The parent must drop its write end, or fscanf would never see the end of the pipe when the
    // child dies without printing a port.
    close(out[1]);
    FILE* reader = fdopen(out[0], "r");
    if (reader) {
        if (std::fscanf(reader, "%d", &port_) != 1) port_ = 0;
        std::fclose(reader);
    }
}

HttpsTestServer::~HttpsTestServer() {
    // The check matters: pid_ is -1 if no child was started, and kill(-1) would signal every
    // process the user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (!folder_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
}

std::string HttpsTestServer::Origin() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

void HttpsTestServer::SetRoutes(const std::string& json) {
    const std::string temp = folder_ + "/routes.tmp";
    // The temporary stream closes at the end of this statement, so the text is complete before the
    // rename swaps it in. A reader finds the old table or the new one, never half of one.
    std::ofstream(temp) << json;
    std::filesystem::rename(temp, folder_ + "/routes.json");
}

std::string HttpsTestServer::RequestLog() const {
    std::ifstream file(folder_ + "/log.jsonl");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void HttpsTestServer::ClearLog() {
    std::ofstream(folder_ + "/log.jsonl", std::ios::trunc);
}

int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace testkit
