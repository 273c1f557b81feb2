/*
 * Keeps the items in a linked list behind one mutex. Public methods take the lock and then work on
 * the list directly, through FindLocked for one item, or through ForEach for a setting given to
 * the whole list. The mutex is not recursive, so a callback run by WithItem or ForEach must not
 * call the list again, or it would deadlock.
 */
#include "app/core/pdf_file_list.h"

#include <iterator>

CPdfFileList::~CPdfFileList() {
    Clear();
}

// The caller holds mutex_. Should two items share an id, the first in list order is returned.
CPdfFileItem* CPdfFileList::FindLocked(int32_t id) {
    for (const auto& item : items_) {
        if (item->Id == id) return item.get();
    }
    return nullptr;
}

// The lock ends with the return, so the pointer is good only until RemoveAt or Clear deletes the
// item; WithItem keeps the lock while the item is used.
CPdfFileItem* CPdfFileList::FindById(int32_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    return FindLocked(id);
}

bool CPdfFileList::WithItem(int32_t id, const std::function<void(CPdfFileItem&)>& fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    CPdfFileItem* item = FindLocked(id);
    if (!item) return false;
    fn(*item);
    return true;
}

void CPdfFileList::Append(std::unique_ptr<CPdfFileItem> item) {
    if (!item) return;
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(std::move(item));
}

void CPdfFileList::RemoveAt(int32_t position) {
    // Declared outside the locked block, so the item is deleted after the lock is released.
    std::unique_ptr<CPdfFileItem> removed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (position < 1 || static_cast<size_t>(position) > items_.size()) return;
        auto it = std::next(items_.begin(), position - 1);
        removed = std::move(*it);
        items_.erase(it);
    }
}

void CPdfFileList::Clear() {
    // Declared before the lock and so destroyed after it: the items are deleted with the mutex
    // free again.
    std::list<std::unique_ptr<CPdfFileItem>> removed;
    std::lock_guard<std::mutex> lock(mutex_);
    removed.swap(items_);
}

void CPdfFileList::Renumber() {
    std::lock_guard<std::mutex> lock(mutex_);
    const int32_t count = static_cast<int32_t>(items_.size());
    // Ids 2, 5, 7 become 1, 2, 3: at i = 2 the item just given 1 is passed over and 5 is the
    // smallest left.
    for (int32_t i = 1; i <= count; ++i) {
        // The item with the smallest id above i - 1 becomes i.
        CPdfFileItem* next = nullptr;
        for (const auto& item : items_) {
            if (item->Id > i - 1 && (!next || item->Id < next->Id)) next = item.get();
        }
        // Null when ids repeat: of two items with id 1, the second is never above 1 and keeps its
        // id.
        if (next) next->Id = i;
    }
}

int32_t CPdfFileList::Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int32_t>(items_.size());
}

void CPdfFileList::ForEach(const std::function<void(CPdfFileItem&)>& fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& item : items_) fn(*item);
}

void CPdfFileList::SetPasswords(int32_t id, const std::string& userPassword,
                                const std::string& ownerPassword, int32_t pageCount) {
    WithItem(id, [&](CPdfFileItem& item) {
        item.UserPassword = userPassword;
        item.OwnerPassword = ownerPassword;
        item.SetPageCount(pageCount);
    });
}

void CPdfFileList::SetOcrForAll(int32_t languageIndex, int32_t ocrEnabled) {
    ForEach([&](CPdfFileItem& item) {
        if (item.Format == kFormatPageImages) return;
        item.OcrLanguage = languageIndex;
        item.OcrEnabled = ocrEnabled;
    });
}

void CPdfFileList::SetXlsxOptionsForAll(const SheetOptions& options) {
    ForEach([&](CPdfFileItem& item) { item.XlsxOptions = options; });
}

void CPdfFileList::SetCsvOptionsForAll(const SheetOptions& options) {
    ForEach([&](CPdfFileItem& item) { item.CsvOptions = options; });
}

void CPdfFileList::SetEpubOptionsForAll(const EpubOptions& options) {
    ForEach([&](CPdfFileItem& item) { item.Epub = options; });
}

void CPdfFileList::SetShowPageNumberForAll(int32_t showPageNumber) {
    ForEach([&](CPdfFileItem& item) { item.ShowPageNumber = showPageNumber; });
}

void CPdfFileList::SetImageDpiForAll(int32_t imageDpi) {
    ForEach([&](CPdfFileItem& item) { item.ImageDpi = imageDpi; });
}
