#pragma once

// Link annotations of a page: web addresses, e-mail addresses and pages of the document,
// handed to the words and images they cover.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "model/page_model.h"

struct fz_context;
struct fz_page;

using PageLinkLists = std::vector<std::list<std::unique_ptr<nsPDFData::PageLink>>>;

// One link annotation as the PDF gives it: its box in page points and either a raw /URI
// string or a resolved go-to destination (page counted from 0, -1 when it cannot be resolved).
struct EngineLink {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
    bool isUri = false;
    std::string uri;  // UTF-8, exactly as the annotation's action holds it
    int32_t destPage = -1;
    float destY = 0;
};

// The page's link annotations in their order. URI actions keep their raw string (the engine's
// own link list rewrites relative ones); other action kinds are left out. Never throws. With a
// capture state, the links count into the page's work budget (the first ones are kept and a
// page warning says so) and a stop request ends the reading.
struct CaptureState;
std::vector<EngineLink> ReadEngineLinks(fz_context* ctx, fz_page* page,
                                        CaptureState* state = nullptr);

// The link made from a URI, or null when the URI is dropped (it holds a space, or it is a
// script or inline data).
std::unique_ptr<nsPDFData::PageLink> MakeUriLink(const EngineLink& link);

// The link made from a go-to destination, or null when it leads to no page. Pages are counted
// from 1 here, as the converter's page numbers are.
std::unique_ptr<nsPDFData::PageLink> MakeGotoLink(const EngineLink& link);

// Gives the words and images of `page` the links of `links`, then files the links to pages of
// the document in `pageLinks` (element p - 1 for page p) and drops the others.
void AssignPageLinks(std::vector<std::unique_ptr<nsPDFData::PageLink>> links,
                     PageLinkLists& pageLinks, int32_t& linkCounter, nsPDFData::CTextPage& page);

// Reads the loaded page's links and assigns them (the two steps above).
void CollectPageLinks(PageLinkLists& pageLinks, int32_t& linkCounter, fz_context* ctx,
                      fz_page* loadedPage, nsPDFData::CTextPage& page,
                      CaptureState* state = nullptr);
