/*
 * Turns an open result into one sentence for the user, built around the input path. Each branch of
 * the switch returns, so no state is kept and a result yields a single text.
 */
#include "worker/open_failure.h"

#include "engine/document/pdf_converter.h"

std::string OpenFailureReason(int result, const std::string& input, bool withPassword) {
    switch (result) {
        case kOpenIsFolder:
            return input + " is a folder, not a PDF";
        case kOpenNotRegular:
            return input + " is not a regular file (a pipe, a device or a socket), not a PDF";
        case kOpenFileMissing:
            return "cannot open " + input + ": no such file, or not a readable file";
        case kOpenPathTooLong:
            return "cannot open " + input + ": its path is too long";
        case kOpenLinkLoop:
            return "cannot open " + input +
                   ": too many levels of symbolic links (its links lead round in a loop)";
        case kOpenAccessDenied:
            return "cannot open " + input + ": permission denied";
        case kOpenPasswordRefused:
            // The one result where withPassword matters: a password that was given is called
            // wrong, otherwise the user is told how to give one.
            return withPassword ? "wrong password for " + input
                                : input + " is encrypted: give its password with --password";
        case kOpenFailed:
            return input + " is not a PDF document or is too damaged to open";
        case kOpenEncryptionUnsupported:
            return input + " is encrypted by a method that is not supported";
        case kOpenTooManyFiles:
            return "cannot open " + input + ": too many open files";
        case kOpenStopped:
            return "the opening of " + input + " was stopped";
        case kOpenOutOfMemory:
            return "out of memory while opening " + input;
        // Catches every value without a case, so a new result left out above would be reported as
        // running out of memory.
        default:
            return "cannot start the PDF engine: out of memory";
    }
}
