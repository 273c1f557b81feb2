#pragma once
// The steps every package writer shares: copying a template folder into its working folder
// and packing the finished folder tree into one ZIP file.

#include <cstdint>
#include <string>

#include "util/job_signals.h"
#include "zip/zip_writer.h"

// The file an EPUB tree keeps at its top, packed first and stored.
inline constexpr const char kMimetypeName[] = "mimetype";

// Copies the source tree into the destination folder (which exists), folders before their
// contents; a file named exactly "temp.rels" arrives as ".rels". Files that cannot be copied
// are left out (noted in `jobSignals`). Symbolic links to files are copied as files; linked folders
// are left out.
void CopyTemplateTree(const std::string& source, const std::string& destination,
                      const JobSignals& jobSignals);

// Packs the folder's whole tree into the ZIP file at the output path (a staging file through
// the descriptor it was made with; another path made or emptied); a top-level "mimetype" file goes
// first, stored and without extra fields. Returns 0, or the first error (a kZip... code, or -1 when
// a folder cannot be listed). The archive is closed in any case, holding the entries added before
// an error. The job's `jobSignals` stop the packing and note its failed writes.
// Files named in `deflated` hold their parts deflated already and are added as they are.
int32_t ZipFolder(const std::string& outputPath, const std::string& folder,
                  const JobSignals& jobSignals, const DeflatedParts& deflated = {});

// Adds the folder entry `relative` (unless it is empty) and, depth first in upper-cased name
// order, everything below folder/relative. Symbolic links and special files are skipped. With
// skipMimetype a top-level file "mimetype" is skipped too. Returns 0, the first error of the
// archive writer, or -1 when a folder cannot be listed.
int32_t AddFolderToZip(const std::string& folder, const std::string& relative,
                       ArchiveHandle* handle, const JobSignals& jobSignals,
                       bool skipMimetype = false, const DeflatedParts& deflated = {});

// Closes an archive: a writer's handle writes its central directory. A null handle is
// ignored (0). Returns the writer's result.
int32_t CloseArchive(ArchiveHandle* handle);
