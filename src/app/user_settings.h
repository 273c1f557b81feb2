#pragma once

// The program's per-user values, each with its reader's default. A value that is missing,
// empty or of the wrong kind reads as the empty text.

#include <string>

// "OutputDir": the output folder; empty when missing.
std::string ReadOutputDir();
// Stored whole, however long the path.
void WriteOutputDir(const std::string& folder);

// "Table Detect Method": the decimal value of a non-empty text (0 for a text that is no
// number); when missing or empty, "2" is written and 2 returned.
int ReadTableDetectMethod();
void WriteTableDetectMethod(int method);

// "Show Modify Tips": true (tips on) while the value is missing or empty.
bool ReadShowModifyTips();
void WriteShowModifyTipsOff();

// "Show FAQ": true while the FAQ is still to be shown once (value missing or empty).
bool ReadShowFaqOnOpen();
void WriteShowFaqDone();

// "ShowEncryptedTip": the notice is shown while the value is missing, empty or exactly "YES".
bool ReadShowEncryptedTip();
void WriteShowEncryptedTipOff();

// "Skip Version", "Advertise Image": texts of the update check.
std::wstring ReadSkipVersion();
std::wstring ReadAdvertiseImage();

// "Show Advertise": the stored advert may be shown while the value is missing, empty or "Show".
bool ReadShowAdvertise();

// C-library reading of a decimal text: leading blanks, a sign, digits up to the first other
// character; 0 when there are none; clamped to the int range.
int DecimalValue(const std::wstring& text);
