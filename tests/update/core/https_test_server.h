#pragma once

// The update tests' own HTTPS server on 127.0.0.1 (Python's standard library) with a
// self-signed certificate made for the test; it answers from a routes table and logs requests.

#include <string>

namespace testkit {

class HttpsTestServer {
public:
    HttpsTestServer();
    ~HttpsTestServer();

    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    bool Running() const { return port_ > 0; }
    // "https://127.0.0.1:PORT"
    std::string Origin() const;
    // The certificate to trust, and another one that the server does not use.
    const std::string& CaFile() const { return cert_; }
    const std::string& OtherCaFile() const { return otherCert_; }
    const std::string& Folder() const { return folder_; }
    // The routes as JSON: {"/path": {"status": 200, "body": "..."}}.
    void SetRoutes(const std::string& json);
    // Every request so far, one JSON line each.
    std::string RequestLog() const;
    void ClearLog();

private:
    std::string folder_;
    std::string cert_;
    std::string otherCert_;
    int port_ = 0;
    int pid_ = -1;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort();

}  // namespace testkit
