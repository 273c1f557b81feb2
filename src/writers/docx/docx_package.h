#pragma once

// The DOCX package on disk: its folder tree in the working folder, the template parts, the main
// document and relationships parts, and the packing into the output file.

#include <string>
#include <vector>

#include "util/job_signals.h"
#include "writers/docx/docx_links.h"
#include "zip/deflated_part.h"

// The whole main document part around the pages' body text: the head, the body, the tail.
std::wstring WrapDocumentBody(const std::wstring& body);
std::wstring DocumentHead();
std::wstring DocumentTail();

// The document's relationships part: the six fixed parts, then one relationship per list
// entry (ids from rId7). `addWebScheme` (OCR pages) puts "http://" before a web target that
// names no scheme of its own.
std::wstring DocumentRelationshipsText(const std::vector<DocxRelationship>& relationships,
                                       bool addWebScheme);

// The steps below note their failed writes in `jobSignals`.

// Makes the package folder and its subfolders; false when one of them is missing afterwards.
bool CreateDocxTempFolders(const std::string& tempFolder, const JobSignals& jobSignals);

// Copies the template parts from "<program folder>/Resource/DocxRes"; false when one is missing.
bool CopyDocxTemplates(const std::string& programFolder, const std::string& tempFolder,
                       const JobSignals& jobSignals);

// Replaces the template thumbnail with the page's image file, when there is one.
void CopyThumbnail(const std::string& imagePath, const std::string& tempFolder,
                   const JobSignals& jobSignals);

// Packs the folder into the output file (the job's staging file, written through the descriptor
// it was made with; a job that fails removes it, half-packed or not). The job's stop request ends
// the packing. The files named in `deflated` hold their parts deflated.
bool PackDocxPackage(const std::string& tempFolder, const std::string& outputPath,
                     const JobSignals& jobSignals, const DeflatedParts& deflated = {});
