#pragma once

// The imported files in the order of the list's rows, each item's id its 1-based position. The
// GUI thread changes the list; the conversion worker finds items through it. The lock covers
// the list walk; see WithItem for reading an item's fields under it.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "app/core/pdf_file_item.h"

class CPdfFileList {
public:
    CPdfFileList() = default;
    ~CPdfFileList();

    CPdfFileList(const CPdfFileList&) = delete;
    CPdfFileList& operator=(const CPdfFileList&) = delete;

    // The item whose Id is id, or null. The list keeps owning it.
    CPdfFileItem* FindById(int32_t id);
    // Runs fn on the item with that id under the list's lock; false when there is none.
    bool WithItem(int32_t id, const std::function<void(CPdfFileItem&)>& fn);
    // Takes the item over and adds it at the end.
    void Append(std::unique_ptr<CPdfFileItem> item);
    // Removes and deletes the item at the 1-based position; other positions change nothing.
    void RemoveAt(int32_t position);
    void Clear();
    // Ids 1..n in the order of the current ids, closing gaps left by removals.
    void Renumber();
    int32_t Count() const;

    // Stores both passwords of the item with that id and gives it its pages.
    void SetPasswords(int32_t id, const std::string& userPassword, const std::string& ownerPassword,
                      int32_t pageCount);
    // Every file except JPEG page-image ones takes the OCR language and switch.
    void SetOcrForAll(int32_t languageIndex, int32_t ocrEnabled);
    void SetXlsxOptionsForAll(const SheetOptions& options);
    void SetCsvOptionsForAll(const SheetOptions& options);
    void SetEpubOptionsForAll(const EpubOptions& options);
    void SetShowPageNumberForAll(int32_t showPageNumber);
    void SetImageDpiForAll(int32_t imageDpi);

private:
    CPdfFileItem* FindLocked(int32_t id);
    void ForEach(const std::function<void(CPdfFileItem&)>& fn);

    mutable std::mutex mutex_;
    std::list<std::unique_ptr<CPdfFileItem>> items_;
};
