#pragma once

// The maker's site: the setting "Web Host", an https origin such as "https://example.org".
// While it is empty no update check is made and no web link opens.

#include <string>

// The stored host when it is an https origin, else the build's default (which may be empty).
std::string ReadWebHost();
// Whether the text is "https://" and a host name, with an optional port, and nothing more.
bool IsHttpsOrigin(const std::string& text);
// The host followed by the path ("/Paginor.html"); empty while there is no host.
std::string WebAddress(const std::string& path);
