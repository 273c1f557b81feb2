#pragma once

// One thread that renders preview pages, so the GUI thread never waits for the engine. Each
// file's converter, opened off the GUI thread, is used on this thread only (a file handed in
// without one is opened here); the bitmaps go to the shared store and the ready listener hears
// of each one. A file dropped while one of its pages renders is closed once that page is done.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "preview/core/bitmap_store.h"

class CPdfConverter;

// A file as the render thread opens it.
struct RenderDocument {
    RenderDocument(int64_t fileId, std::string filePath, std::string user, std::string owner);
    ~RenderDocument();

    const int64_t id;
    const std::string path;
    const std::string userPassword;
    const std::string ownerPassword;
    // Render thread only.
    std::unique_ptr<CPdfConverter> converter;
    bool openFailed = false;
};

class CPageRenderThread {
public:
    // Called on the render thread, with no lock held, after a page went to the store.
    using ReadyListener = std::function<void(int64_t file, int page)>;
    // The engine's render of one page; tests put a slow or counting one in its place.
    using RenderFn =
        std::function<std::unique_ptr<PageBitmap>(CPdfConverter&, int page, float zoom)>;

    explicit CPageRenderThread(CBitmapStore& store);
    ~CPageRenderThread();

    CPageRenderThread(const CPageRenderThread&) = delete;
    CPageRenderThread& operator=(const CPageRenderThread&) = delete;

    void SetReadyListener(ReadyListener listener);
    void SetRenderFunction(RenderFn render);
    // The pages this file's view is waiting for at `zoom`: they replace what was queued for the
    // file. The thread starts with the first request.
    void Want(const std::shared_ptr<RenderDocument>& document, float zoom,
              const std::vector<int>& pages);
    // Forgets the file's queued pages.
    void Forget(int64_t file);
    // Drops the queue, lets a running render end, joins the thread; no listener call after.
    // Safe to call more than once; later requests are ignored.
    void Stop();
    // Waits until nothing is queued or rendering (tests and benchmarks); false on time-out.
    bool WaitIdle(double seconds);
    size_t Queued() const;

private:
    struct Request {
        std::weak_ptr<RenderDocument> document;
        int64_t file = 0;
        int page = 0;
        float zoom = 72;
    };

    void Run();
    void RenderOne(const Request& request);

    CBitmapStore& store_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Request> queue_;
    ReadyListener listener_;
    RenderFn render_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// The store and the thread the preview caches of one window share.
struct PageRendering {
    explicit PageRendering(size_t byteCap = CBitmapStore::kDefaultCap) : store(byteCap) {}
    CBitmapStore store;
    CPageRenderThread thread{store};  // after the store: stops before the store goes
};
