#pragma once

// Captured path pieces as polyline points for formats that have no curves: a straight piece
// is its end point alone, and a curve gets as many points as its bend needs to stay within a
// fraction of a point of the true curve, however long the piece is.

#include <vector>

#include "model/page_records.h"

// The points after a piece's start that trace it, its end last.
std::vector<nsPDFData::PointF> FlattenPiece(const nsPDFData::PageGraphic& piece);

// How many straight steps trace the piece: 1 for a straight one, at most 120.
int FlatteningSteps(const nsPDFData::PageGraphic& piece);
