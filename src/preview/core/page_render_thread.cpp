/*
 * Renders requested pages one at a time on a background thread, so callers only queue work. Want
 * replaces a file's requests and starts the thread when needed; Run takes them from the front, and
 * RenderOne opens the document if it has no converter, renders, stores the bitmap and tells the
 * listener. The queue, flags, listener and render function are shared under mutex_, which is
 * released while a page renders. Requests hold their document weakly, so one whose document is
 * gone ends without work.
 */
#include "preview/core/page_render_thread.h"

#include <algorithm>
#include <chrono>
#include <new>

#include "conversion/page_builds.h"
#include "engine/document/pdf_converter.h"

namespace {

std::unique_ptr<PageBitmap> EngineRender(CPdfConverter& converter, int page, float zoom) {
    std::unique_ptr<nsPDFData::PageImage> image = RenderPageBitmap(converter, page, zoom);
    return BitmapFromPageImage(image.get());
}

}  // namespace

RenderDocument::RenderDocument(int64_t fileId, std::string filePath, std::string user,
                               std::string owner)
    : id(fileId),
      path(std::move(filePath)),
      userPassword(std::move(user)),
      ownerPassword(std::move(owner)) {}

RenderDocument::~RenderDocument() = default;

CPageRenderThread::CPageRenderThread(CBitmapStore& store) : store_(store), render_(EngineRender) {}

CPageRenderThread::~CPageRenderThread() {
    Stop();
}

void CPageRenderThread::SetReadyListener(ReadyListener listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
}

void CPageRenderThread::SetRenderFunction(RenderFn render) {
    std::lock_guard<std::mutex> lock(mutex_);
    render_ = std::move(render);
}

void CPageRenderThread::Want(const std::shared_ptr<RenderDocument>& document, float zoom,
                             const std::vector<int>& pages) {
    if (!document) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    const int64_t file = document->id;
    // Only the latest list counts, but a page already taken by Run still finishes. With pages 3
    // and 4 queued for the file, a call for 7 and 8 leaves 7 and 8, behind other files' requests.
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [file](const Request& r) { return r.file == file; }),
                 queue_.end());
    for (int page : pages) queue_.push_back({document, file, page, zoom});
    // Checked and started under the lock, so two calls cannot start two threads; the new thread
    // waits in Run until this call releases it.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
}

void CPageRenderThread::Forget(int64_t file) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [file](const Request& r) { return r.file == file; }),
                 queue_.end());
    if (queue_.empty() && !busy_) idle_.notify_all();
}

void CPageRenderThread::Stop() {
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
        listener_ = nullptr;
        // Taken out under the lock but joined after it, since Run needs the mutex to finish. A
        // second call finds no thread here and skips the join.
        thread.swap(thread_);
    }
    wake_.notify_all();
    if (thread.joinable()) thread.join();
    idle_.notify_all();
}

bool CPageRenderThread::WaitIdle(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                          [this] { return stopping_ || (queue_.empty() && !busy_); });
}

size_t CPageRenderThread::Queued() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void CPageRenderThread::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        Request request = queue_.front();
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        // The thread's boundary: a page that runs out of memory is not shown, as a page that
        // cannot be drawn, and the thread goes on.
        try {
            RenderOne(request);
        } catch (const std::bad_alloc&) {
        }
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

void CPageRenderThread::RenderOne(const Request& request) {
    // Holding the document keeps its converter alive through this render even when the file
    // is dropped meanwhile; the last holder closes it.
    std::shared_ptr<RenderDocument> document = request.document.lock();
    if (!document || document->openFailed) return;
    if (!document->converter) {
        document->converter = CPdfConverter::ConstructForPreview();
        if (!document->converter ||
            OpenDocument(*document->converter, document->path, document->userPassword,
                         document->ownerPassword) <= 0) {
            document->converter.reset();
            // The failure is remembered, so later requests for this document return at once
            // instead of opening it again.
            document->openFailed = true;
            return;
        }
    }
    RenderFn render;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied so the render runs without the lock; a replaced function applies from the next
        // page.
        render = render_;
    }
    std::shared_ptr<const PageBitmap> bitmap =
        render(*document->converter, request.page, request.zoom);
    if (!bitmap || !store_.Put(request.file, request.page, request.zoom, std::move(bitmap))) return;
    ReadyListener listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A listener copied before Stop took the lock may still be called, but Stop joins the
        // thread, so that call ends before Stop returns.
        if (stopping_) return;
        listener = listener_;
    }
    if (listener) listener(request.file, request.page);
}
