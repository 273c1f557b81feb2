#pragma once

// Qt's metrics of one installed family at one size and style, made once per thread and kept:
// Qt makes a font anew for every QFontMetricsF, looking its family up through fontconfig each
// time, and a page measures the same few fonts thousands of times. Points on a 72-dpi device,
// without hinting, merging or kerning. Needs a QGuiApplication; what a thread keeps is dropped
// when the application goes.

#include <QFontMetricsF>

#include <cstddef>
#include <string>

// The metrics of `installedFamily` (one of the names font fallback keeps for the process: they
// are told apart by address) at `size` points.
const QFontMetricsF& KeptFontMetrics(const std::wstring& installedFamily, float size, bool bold,
                                     bool italic);

// How many metrics the calling thread has made so far.
size_t FontMetricsMade();
