#pragma once

// Finding page N of a page tree the engine has no page map of (a tree whose counts lie, or
// that nests deeper than the map's check follows): as the engine's walk finds it (a node's
// /Count skips its pages), but each node's kids are measured once and searched by halves, so
// that a job through 20,000 pages of a flat tree costs the tree's size once, not its square.

struct fz_context;
struct pdf_document;
struct pdf_obj;

// Page `index` (from 0) of the tree, not kept; throws the engine's error when it is not there or
// a node is met twice on the way (a cycle).
pdf_obj* WalkToPage(fz_context* ctx, pdf_document* document, int index);

// Forgets what was measured of every document: called when one is dropped, whose place a later
// document may take.
void ForgetPageWalks();
