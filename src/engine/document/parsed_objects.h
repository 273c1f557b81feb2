#pragma once

// The engine keeps every object it parses for as long as the document is open: over thousands
// of pages that is megabytes of page, content and resource dictionaries no page needs again.
// These calls let a converter keep only the document-wide objects between pages.

struct fz_context;
struct pdf_document;

// The objects parsed so far (trailer, catalog, page tree root, what opening read) stay parsed
// until the document closes.
void KeepParsedObjects(fz_context* ctx, pdf_document* document);

// Drops every other parsed object that nothing but the engine's object table holds; the engine
// parses it again from the file if it is needed. Call it only between engine calls on the
// document, while no page of it is loaded. A document that was repaired or changed in memory
// keeps all its objects (some exist only in memory). Throws nothing.
void DropUnheldObjects(fz_context* ctx, pdf_document* document);

// How many objects the engine holds parsed (for tests).
int ParsedObjectCount(fz_context* ctx, pdf_document* document);
