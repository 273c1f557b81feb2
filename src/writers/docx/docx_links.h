#pragma once

// The relationship list of one DOCX job and the job's page order, which page links need.

#include <cstdint>
#include <string>
#include <vector>

#include "util/job_signals.h"

enum DocxRelationshipKind : int32_t {
    kRelationshipPicture = 0,
    kRelationshipWeb = 1,
    kRelationshipMail = 2
};

// Entry k of the list owns the id "rId" + (7 + k); rId1..rId6 are the package's fixed parts.
struct DocxRelationship {
    int32_t kind = kRelationshipPicture;
    std::wstring target;
};

inline constexpr int32_t kFirstListRelationshipId = 7;

struct DocxLinks {
    std::vector<DocxRelationship> relationships;
    std::vector<int32_t> jobPages;  // document page numbers in job order
    JobSignals jobSignals;          // where a failed write of a picture's media file is noted

    // Appends an entry; returns the number of its id.
    int32_t AddRelationship(int32_t kind, const std::wstring& target);
    // The number the next entry's id will get.
    int32_t NextRelationshipId() const;
    // The 1-based job position of the page a page link names (its decimal page number), or 0
    // when that page is not converted in this job.
    int32_t PagePosition(const std::wstring& target) const;
};
