#pragma once

// The update's small rules: versions, addresses, the advert's file name and the texts of a
// download's result and progress.

#include <cstdint>
#include <string>

// Whether a version text is dotted decimal numbers ("5.2.0.0").
bool IsDottedVersion(const std::wstring& text);
// -1, 0 or 1 comparing part by part as numbers (missing parts are 0); false in valid when
// either is not a dotted version.
int CompareVersions(const std::wstring& a, const std::wstring& b, bool& valid);
// Whether offered is a valid version above the valid program version.
bool IsNewerVersion(const std::wstring& program, const std::wstring& offered);

// Whether the address is https with a host.
bool IsHttpsUrl(const std::wstring& url);
// The part after the last "/" when it is letters, digits, ".", "-" and "_" and does not start
// with "."; empty otherwise.
std::wstring AdvertFileName(const std::wstring& url);

// Success of a finished download: status 200 or 206 and, with a content length, that many
// bytes in the file, or without one a read that reached the end of the data.
bool DownloadSucceeded(int status, int64_t contentLength, int64_t fileSize, int readResult);
// The text a failed download shows.
std::wstring DownloadFailureText(int status, bool askedRange);

struct ProgressTexts {
    std::wstring speed;    // "%d Kb / S"
    std::wstring time;     // "%d minitus %d seconds (%d Kb / %d Kb)" or "Unknown, ..."
    std::wstring percent;  // empty when it cannot be told
    int percentValue = -1;
};
ProgressTexts MakeProgressTexts(int64_t received, int64_t total, int64_t speed);

// The program's own version, compiled in; tests may set another.
std::wstring ProgramVersion();
void SetProgramVersion(const std::wstring& version);

// The only trusted authorities of every update download (a PEM file); empty: the system's.
std::string TrustedCaFile();
void SetTrustedCaFile(const std::string& path);
