#pragma once

// Where the OCR engine finds its language data: the "tessdata/" folder below the data path
// given to it (the program folder), never a folder named by the environment or a built-in
// default.

#include <string>

// The data path with "/" added unless it already ends in "/" or "\", then "tessdata/". A path
// that already ends in "tessdata" keeps it (the result then ends "tessdata/tessdata/"). An
// empty data path gives an empty folder: there is no data then.
std::string OcrTessdataFolder(const std::string& dataPath);

// A language code the engine can be given: 1 to 32 ASCII letters, digits and "_" (so a job
// cannot name a file outside the data folder).
bool IsOcrLanguageCode(const std::string& language);

// The data file of `language` below `dataPath`: <tessdata folder><language>.traineddata;
// empty for a code that is not a language code.
std::string OcrLanguageFile(const std::string& dataPath, const std::string& language);

// Whether the data file of `language` exists and is a readable regular file (or a link to
// one).
bool OcrLanguageDataPresent(const std::string& dataPath, const std::string& language);

// The message of a job whose language has no usable data, naming the language and the file
// looked for.
std::string MissingOcrLanguageMessage(const std::string& dataPath, const std::string& language);
