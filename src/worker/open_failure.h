#pragma once

// Why a document did not open, in words for the user: one text for pgconvert and the window.

#include <string>

// The reason for the OpenResult `result` of `input`; `withPassword` when a password was given.
std::string OpenFailureReason(int result, const std::string& input, bool withPassword);
