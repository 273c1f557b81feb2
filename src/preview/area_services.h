#pragma once

// What the area editor asks of the window that shows it: pages and points of the selected file,
// its marked areas and the table edits on them, the notices after an edit and the tool buttons.
// Every service answers 0, (0, 0), null or the empty list when no unlocked file is selected.

#include <vector>

#include "layout/table_editing.h"
#include "preview/core/page_bitmap_cache.h"

class AreaServices {
public:
    virtual ~AreaServices() = default;

    virtual int PageFromPoint(PreviewPoint view) = 0;
    virtual PreviewPoint ViewToPage(PreviewPoint view, int page) = 0;
    virtual ViewPoint PageToView(PreviewPoint point, int page) = 0;
    virtual int GetPageRotation(int page, int listIndex = -1) = 0;
    virtual const std::vector<nsPDFData::CMarkedArea*>& GetPageAreas(int page,
                                                                     int listIndex = -1) = 0;
    virtual int GetSelectedPageCount() = 0;

    virtual nsPDFData::CMarkedArea* NewMarkedArea() = 0;
    virtual void AddMarkedArea(nsPDFData::CMarkedArea* area) = 0;
    virtual void AddTableLine(nsPDFData::CMarkedArea* area, float x, float y, float width,
                              float height) = 0;
    virtual int HitTestRowLine(nsPDFData::CMarkedArea* area, float x, float y) = 0;
    virtual int HitTestColumnLine(nsPDFData::CMarkedArea* area, float x, float y) = 0;
    virtual void RemoveRowLine(nsPDFData::CMarkedArea* area, int edge) = 0;
    virtual void RemoveColumnLine(nsPDFData::CMarkedArea* area, int edge) = 0;
    virtual void MoveRowLine(nsPDFData::CMarkedArea* area, int edge, float y) = 0;
    virtual void MoveColumnLine(nsPDFData::CMarkedArea* area, int edge, float x) = 0;
    virtual void SelectAreaCells(nsPDFData::CMarkedArea* area,
                                 nsPDFData::CellSelection& selection) = 0;
    virtual void MergeAreaCells(nsPDFData::CMarkedArea* area,
                                const nsPDFData::CellSelection& selection) = 0;
    virtual void SplitAreaCells(nsPDFData::CMarkedArea* area,
                                const nsPDFData::CellSelection& selection) = 0;
    virtual void AnalyzeTableArea(nsPDFData::CMarkedArea* area, bool structureFlag,
                                  bool individualFlag) = 0;
    virtual void RebuildAreaTable(nsPDFData::CMarkedArea* area) = 0;

    virtual void ShowModifyTips() = 0;
    virtual void ConfirmBorderDetection() = 0;
    // A tool button of the window (by control id) enabled or disabled; shown or hidden.
    virtual void EnableToolButton(int id, bool enabled) = 0;
    virtual void ShowToolButton(int id, bool shown) = 0;
};
