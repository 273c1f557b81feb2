#pragma once
// Where package writers build their parts and find their templates.

#include <string>

// The working folder `name` (kTempCreateDirName or kEPubDirName) in the process's private
// temporary folder, made empty: an old folder of that name is removed with everything in it
// and a new one is made. Empty when the folder cannot be made.
std::string ResetPackageFolder(const std::string& name);

// The template folder `name` ("DocxRes", "PptxRes", "XlsxRes") in "Resource" next to the
// program; empty when the program's folder is unknown.
std::string TemplateFolder(const std::string& name);
