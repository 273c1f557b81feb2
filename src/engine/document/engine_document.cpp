#include "engine/document/engine_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include "engine/document/context_locks.h"
#include "engine/document/engine_alloc.h"
#include "engine/document/pdf_converter.h"
#include "util/text_convert.h"

namespace {

void IgnoreEngineMessage(void*, const char*) {}

// True when the path names a regular file this process may read.
// 0 for a readable regular file, else the OpenResult that says why not.
int CheckInputFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return kOpenIsFolder;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kOpenFileMissing;
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular ? 0 : kOpenFileMissing;
}

// Only C objects live in these functions: an engine error unwinds them with longjmp.
pdf_document* OpenEngineDocument(fz_context* ctx, const char* path) {
    fz_stream* stream = nullptr;
    pdf_document* document = nullptr;
    fz_var(stream);
    fz_var(document);
    fz_try(ctx) {
        stream = fz_open_file(ctx, path);
        document = pdf_open_document_with_stream(ctx, stream);
    }
    fz_always(ctx) {
        fz_drop_stream(ctx, stream);
    }
    fz_catch(ctx) {
        pdf_drop_document(ctx, document);
        document = nullptr;
    }
    return document;
}

// 1 password not needed, 0 needed, -1 engine error.
int NoPasswordNeeded(fz_context* ctx, pdf_document* document) {
    int needed = 1;
    fz_var(needed);
    fz_try(ctx) {
        needed = pdf_needs_password(ctx, document);
    }
    fz_catch(ctx) {
        return -1;
    }
    return needed ? 0 : 1;
}

// 1 accepted, 0 refused, -1 engine error.
int TryPassword(fz_context* ctx, pdf_document* document, const char* password) {
    int accepted = 0;
    fz_var(accepted);
    fz_try(ctx) {
        accepted = pdf_authenticate_password(ctx, document, password);
    }
    fz_catch(ctx) {
        return -1;
    }
    return accepted ? 1 : 0;
}

// The page count, or -1 for an engine error or a count the file cannot hold: every page is an
// object of its own, and the engine takes the count from the page tree as written.
int CountEnginePages(fz_context* ctx, pdf_document* document) {
    int count = 0;
    int objects = 0;
    fz_var(count);
    fz_var(objects);
    fz_try(ctx) {
        count = pdf_count_pages(ctx, document);
        objects = pdf_xref_len(ctx, document);
    }
    fz_catch(ctx) {
        return -1;
    }
    return count < 0 || count > objects ? -1 : count;
}

// 1 accepted, 0 refused, -1 engine error.
int Authenticate(fz_context* ctx, pdf_document* document, const std::string& password) {
    int result = TryPassword(ctx, document, password.c_str());
    if (result != 0 || password.empty()) return result;
    // Older documents were protected with the password's code page 936 bytes.
    const std::string legacy = WideToNarrowChs(Utf8ToWide(password));
    if (legacy.empty() || legacy == password) return 0;
    return TryPassword(ctx, document, legacy.c_str());
}

}  // namespace

fz_context* NewEngineContext() {
    fz_context* ctx = fz_new_context(EngineAllocator(), EngineLocks(), FZ_STORE_DEFAULT);
    if (ctx) {
        fz_set_warning_callback(ctx, IgnoreEngineMessage, nullptr);
        fz_set_error_callback(ctx, IgnoreEngineMessage, nullptr);
    }
    return ctx;
}

int OpenPdfDocument(fz_context* ctx, const std::string& path, const std::string& password,
                    pdf_document** document) {
    *document = nullptr;
    if (const int unreadable = CheckInputFile(path)) return unreadable;
    pdf_document* opened = OpenEngineDocument(ctx, path.c_str());
    if (!opened) return kOpenFailed;
    int result = NoPasswordNeeded(ctx, opened);
    if (result == 0) {
        result = Authenticate(ctx, opened, password);
        if (result == 0) {
            DropEngineDocument(ctx, opened);
            return kOpenPasswordRefused;
        }
    }
    int count = result < 0 ? -1 : CountEnginePages(ctx, opened);
    if (count < 0) {
        DropEngineDocument(ctx, opened);
        return kOpenFailed;
    }
    *document = opened;
    return count;
}

void DropEngineDocument(fz_context* ctx, pdf_document* document) {
    if (!ctx || !document) return;
    fz_try(ctx) {
        pdf_drop_document(ctx, document);
    }
    fz_catch(ctx) {}
}
