#pragma once

// What the shape writers of one slide share: its relationship list, the job's shape ids, the
// text measure, the page list that page links resolve against, and the slide's scale.

#include <cstdint>
#include <string>
#include <vector>

#include "model/measure_text.h"
#include "util/job_signals.h"

// One relationship of a slide besides its layout; record k of the list is rId(k + 1).
struct SlideRelationship {
    int32_t kind = 0;     // 0 picture, else the LinkKind of the link
    std::wstring target;  // picture: "image" + number; page link: the slide number
};

inline constexpr int32_t kRelationshipPicture = 0;

class SlideContext {
public:
    // `shapeCounter` is the job's next shape id; `jobPages` the job's page numbers in order.
    SlideContext(int32_t& shapeCounter, const std::vector<int32_t>& jobPages, MeasureTextFn measure,
                 double scale = 1.0);

    std::vector<SlideRelationship> relationships;
    MeasureTextFn measure;
    double scale;           // every length and font size of the slide is multiplied by it
    JobSignals jobSignals;  // where a failed write of a picture file is noted

    // The next id of the job's one shape counter (the group of each slide is 1).
    int32_t TakeShapeId();

    // Registers a link of a path, picture or word and returns its relationship number; 0 when
    // the link is dropped: a kind other than web, mail or page, or a page not in the job.
    int32_t AddLink(int32_t kind, const std::wstring& target);
    // Registers picture `number`'s media file; returns its relationship number.
    int32_t AddPicture(int32_t number);

    // A length in points on this slide as EMU.
    int32_t EmuValue(double points) const;
    std::wstring Emu(double points) const;
    // Same, never below 0 (extents, widths).
    std::wstring Extent(double points) const;

private:
    int32_t& shapeCounter_;
    const std::vector<int32_t>& jobPages_;
};

// The `a:hlinkClick` of relationship `id` (0: none); page links jump to their slide.
std::wstring HyperlinkElement(int32_t id, int32_t kind);
