#pragma once

#include <list>

#include "model/text_items.h"

// True when the page's top-level items (blocks holding paragraphs holding lines, tables and
// layout groups) carry no editable text: no line, and no table cell with content.
bool HasNoEditableText(const std::list<nsPDFData::CTextBase*>& items);
