#pragma once

// Our display list: a recording device keeps every drawing call of a page, with its
// arguments held by reference, and stamps the drawing nodes in draw order; the replay hands
// the nodes to any device and publishes each node's number, stamp and invisible-text flag in
// the converter's capture state.

#include <mupdf/fitz.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/capture/capture_state.h"

enum class NodeCommand : uint8_t {
    FillPath,
    StrokePath,
    ClipPath,
    ClipStrokePath,
    FillText,
    StrokeText,
    ClipText,
    ClipStrokeText,
    IgnoreText,
    FillShade,
    FillImage,
    FillImageMask,
    ClipImageMask,
    PopClip,
    BeginMask,
    EndMask,
    BeginGroup,
    EndGroup,
    BeginTile,
    EndTile,
    RenderFlags,
    DefaultColorspaces,
    BeginLayer,
    EndLayer,
};

// One recorded call. Plain data: the list drops the held references when it dies.
struct DisplayNode {
    NodeCommand command = NodeCommand::PopClip;
    int32_t number = 0;  // position in the list, from 1
    int32_t stamp = 0;   // draw-order stamp; 0 for nodes that take none; text: the next one
    bool hasRect = false;
    fz_rect rect{};  // device-space box at record time (area of masks, groups and tiles)
    fz_matrix ctm{};
    fz_path* path = nullptr;
    fz_stroke_state* stroke = nullptr;
    fz_text* text = nullptr;
    fz_colorspace* colorspace = nullptr;
    fz_image* image = nullptr;
    fz_shade* shade = nullptr;
    fz_default_colorspaces* defaultColorspaces = nullptr;
    char* layerName = nullptr;
    float color[FZ_MAX_COLORS] = {};
    bool hasColor = false;
    float alpha = 1;
    fz_color_params colorParams{};
    int evenOdd = 0;
    int luminosity = 0;
    int isolated = 0;
    int knockout = 0;
    int blendmode = 0;
    fz_rect view{};
    float xstep = 0;
    float ystep = 0;
    int tileId = 0;
    int flagsSet = 0;
    int flagsClear = 0;
    // Ignore-text node of Type 3 glyphs the interpreter drew itself: visible text.
    bool glyphsDrawn = false;
};

class CDisplayList {
public:
    explicit CDisplayList(fz_context* ctx) : ctx_(ctx) {}
    ~CDisplayList();
    CDisplayList(const CDisplayList&) = delete;
    CDisplayList& operator=(const CDisplayList&) = delete;

    size_t size() const { return nodes_.size(); }
    const DisplayNode& node(size_t i) const { return nodes_[i]; }

    // Takes over the node's references; false (references dropped) when it cannot be stored.
    bool Append(DisplayNode& node);
    // Room for `count` nodes at once, when there is memory for it.
    void Reserve(size_t count);

    // Set by the recording device when the page reached the state's node budget.
    bool overBudget() const { return overBudget_; }
    void MarkOverBudget() { overBudget_ = true; }
    // Drops every node (the budget mark stays).
    void Clear();

private:
    fz_context* ctx_;
    std::vector<DisplayNode> nodes_;
    bool overBudget_ = false;
};

// A device that records into `list`, stamping fill path, stroke path, fill shade, fill image
// and end tile nodes from `state.drawOrderCounter`. A stroke of the path filled by the node
// just before it shares that fill's stamp. Text nodes get the counter's value without taking
// it, so a stamp below theirs was painted before them. The recording stops the page with an abort
// error once the list holds `state.nodeBudget` nodes (the list is marked over budget and the
// state's cookie aborted) or when the state's cookie is aborted. Drop it with fz_drop_device.
fz_device* NewListDevice(fz_context* ctx, CDisplayList& list, CaptureState& state);

// Replays every node into `dev` under `matrix`. The invisible-text flag is raised for an
// ignore-text node unless the interpreter drew its glyphs itself (Type 3 glyphs it cannot
// cache are drawn as paths and images, their text passed on as ignored text). Nodes whose box,
// transformed and met with `scissor`, is empty are culled with everything they clip. Node numbers
// are list positions, so two replays with different scissors still agree on every node's number. An
// error in one node is reported as a warning and the replay goes on, as the engine's own replay
// does.
void RunDisplayList(fz_context* ctx, const CDisplayList& list, fz_device* dev, fz_matrix matrix,
                    fz_rect scissor, CaptureState& state);
