#pragma once

// The output formats as the format combo offers them: entry i sets the code of row i, in the
// order docx, doc, rtf, pptx, xlsx, csv, epub, txt, jpeg.

// The format code of a combo entry, 0 for none.
int FormatCodeOfEntry(int index);
// The combo entry of a format code; the first (docx) for a code it does not offer.
int EntryOfFormatCode(int format);
// Formats whose files may be read with OCR: all but EPUB, HTML and page images.
bool FormatTakesOcr(int format);
