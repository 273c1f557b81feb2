/*
 * Works out the web origin that links are built on. A stored registry value wins if it passes the
 * https check; otherwise the compiled-in default must pass the same check. Trailing slashes are
 * trimmed so that a path starting with a slash can be appended directly.
 */
#include "platform/web_host.h"

#include <QUrl>

#include "platform/settings.h"
#include "util/text_convert.h"

#ifndef PAGINOR_WEB_HOST
#define PAGINOR_WEB_HOST ""
#endif

bool IsHttpsOrigin(const std::string& text) {
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        return false;
    }
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()) return false;
    return url.path().isEmpty() || url.path() == QLatin1String("/");
}

std::string ReadWebHost() {
    std::string host = WideToUtf8(ReadRegString(L"Web Host", false));
    if (!IsHttpsOrigin(host)) host = PAGINOR_WEB_HOST;
    // An empty default fails the check too, so callers get an empty string.
    if (!IsHttpsOrigin(host)) return {};
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

std::string WebAddress(const std::string& path) {
    const std::string host = ReadWebHost();
    return host.empty() ? std::string() : host + path;
}
