#pragma once

// The whole page model in one include.
#include "model/measure_text.h"
#include "model/page_records.h"
#include "model/rect.h"
#include "model/table_records.h"
#include "model/text_items.h"
