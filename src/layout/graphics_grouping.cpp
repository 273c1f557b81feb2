/*
 * Reduces a page's path groups to image regions and the paths worth keeping. Clipped groups are
 * settled at once; the rest are gathered by two sweeps, first into bands by vertical overlap, then
 * into clusters by horizontal overlap. Dense clusters become images, GroupPageImages merges the
 * images, and only then are the remaining groups tested against them. Groups travel as raw
 * pointers, so a group must end either deleted or back in page.graphics.
 */
#include "layout/graphics_grouping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "layout/page_tree.h"

namespace nsPDFData {

namespace {

// A working cluster of paths: a band of clusters, or a cluster of groups.
struct GraphicCluster {
    // Not owned: destroying a cluster frees no group. A band leaves this empty and fills
    // subClusters; a cluster inside a band does the reverse.
    std::vector<PageGraphicGroup*> members;
    std::vector<std::unique_ptr<GraphicCluster>> subClusters;
    RectF box;
};

using ClusterList = std::vector<std::unique_ptr<GraphicCluster>>;

std::unique_ptr<GraphicCluster> BandOfOne(PageGraphicGroup* group) {
    auto cluster = std::make_unique<GraphicCluster>();
    cluster->members.push_back(group);
    cluster->box = RectOf(*group);
    auto band = std::make_unique<GraphicCluster>();
    band->box = cluster->box;
    band->subClusters.push_back(std::move(cluster));
    return band;
}

bool ContainedWithMargin(const CMarkedArea& area, const RectF& c) {
    return area.x <= c.x + 6 && area.y <= c.y + 6 && area.x + area.w + 6 >= c.x + c.w &&
           area.y + area.h + 6 >= c.y + c.h;
}

bool OverlapsImageArea(const CTextPage& page, const RectF& box) {
    for (const CMarkedArea* area : page.imageAreas) {
        if (area && RectsOverlapSignificantly(box, RectOf(*area))) return true;
    }
    return false;
}

void AppendImage(CTextPage& page, const RectF& box, float pixelWidth, float pixelHeight,
                 int32_t stamp) {
    auto* image = new PageImage;
    SetRect(*image, box);
    image->pixelWidth = pixelWidth;
    image->pixelHeight = pixelHeight;
    image->stamp = stamp;
    page.images.push_back(image);
}

// A clipped path is hidden under a user image area, hidden in a table of plain text, or
// becomes an image region of its clip rectangle.
void TriageClipped(CTextPage& page, PageGraphicGroup* group) {
    // The clip rectangle decides, not the path's own box, whose width and height serve only as the
    // image's pixel size. The group is deleted on either outcome, so the caller must not use it
    // afterwards.
    const RectF clip{group->clipX, group->clipY, group->clipW, group->clipH};
    bool hidden = OverlapsImageArea(page, clip);
    for (size_t k = 0; !hidden && k < page.tableAreas.size(); ++k) {
        const CMarkedArea* area = page.tableAreas[k];
        hidden = area && ContainedWithMargin(*area, clip) && !AreaTableHasNonBlackWord(*area);
    }
    if (!hidden) AppendImage(page, clip, group->w, group->h, group->stamp);
    delete group;
}

// Sweeps clusters sorted along one axis, merging each into the anchor it overlaps.
template <typename Overlaps, typename Absorb>
void SweepMerge(ClusterList& list, const Overlaps& overlaps, const Absorb& absorb) {
    ClusterList merged;
    for (auto& next : list) {
        // Looking at the last merged cluster is enough because the list comes sorted along the
        // sweep's axis. The anchor's box grows as it absorbs, so overlaps chain: spans 0-10, 8-20
        // and 18-30 end as one although the first and third do not meet.
        if (!merged.empty() && overlaps(merged.back()->box, next->box)) {
            GraphicCluster& anchor = *merged.back();
            absorb(anchor, *next);
            anchor.box = RectUnion(anchor.box, next->box);
        } else {
            merged.push_back(std::move(next));
        }
    }
    list = std::move(merged);
}

void SortBy(ClusterList& list, bool byY) {
    std::stable_sort(list.begin(), list.end(), [byY](const auto& a, const auto& b) {
        return byY ? a->box.y < b->box.y : a->box.x < b->box.x;
    });
}

// Dense means more pieces than the square root of the box's area: in a 20 by 20 box 21 pieces are
// dense, 20 are not. The negated comparisons also turn away a size that is not a number.
bool IsDense(const GraphicCluster& cluster) {
    size_t pieces = 0;
    for (const PageGraphicGroup* group : cluster.members) pieces += group->pieces.size();
    const RectF& b = cluster.box;
    if (pieces < 5 || !(b.w >= 2) || !(b.h >= 2)) return false;
    const float area = b.w * b.h;
    // The integer part of the root is below the whole number n exactly when the root is.
    return std::sqrt(area) < static_cast<double>(pieces);
}

// A dense cluster (chart, logo, vector art) becomes one image region.
void TurnIntoImage(CTextPage& page, GraphicCluster& cluster) {
    const RectF& b = cluster.box;
    // Over a user image area no image is added, yet the groups are still deleted below.
    if (!OverlapsImageArea(page, b)) {
        // Not 65535: stamps grow over a document and pass it on its later pages.
        int32_t stamp = INT32_MAX;
        for (const PageGraphicGroup* group : cluster.members) stamp = std::min(stamp, group->stamp);
        AppendImage(page, RectF{b.x, b.y, b.w + 2, b.h + 2}, 0, 0, stamp);
    }
    for (PageGraphicGroup* group : cluster.members) delete group;
    cluster.members.clear();
}

bool ByStamp(const PageGraphicGroup* a, const PageGraphicGroup* b) {
    return a->stamp < b->stamp;
}

}  // namespace

// Page order decides between several covering images. An unfilled group whose first piece is 3
// wide gets a margin of 1.5; one without pieces gets none.
PageImage* FindCoveringImage(CTextPage& page, const PageGraphicGroup& group) {
    if (page.images.empty()) return nullptr;
    float margin = 2;
    if (!group.filled) margin = group.pieces.empty() ? 0 : group.pieces.front()->width / 2;
    for (PageImage* image : page.images) {
        if (image->x - margin <= group.x && image->y - margin <= group.y &&
            image->x + image->w + margin >= group.x + group.w &&
            image->y + image->h + margin >= group.y + group.h) {
            return image;
        }
    }
    return nullptr;
}

// Looks for words two levels down: the lines among a cell content's members, then their children.
// Red text at (1, 0, 0) does not count; one near-white word does, and makes TriageClipped keep the
// clip as an image.
bool AreaTableHasNonBlackWord(const CMarkedArea& area) {
    if (!area.table) return false;
    for (const LogicTableCell* cell : area.table->cells) {
        const auto* content = cell ? AsLine(cell->content) : nullptr;
        if (!content) continue;
        for (const CTextBase* item : content->members) {
            const auto* line = AsLine(item);
            if (!line) continue;
            for (const CTextBase* child : line->children) {
                const auto* word = AsWord(child);
                if (word && word->red > 0.9 && word->green > 0.9 && word->blue > 0.9) return true;
            }
        }
    }
    return false;
}

void ReplaceImagesWithPageImage(CTextPage& page) {
    for (PageImage* image : page.images) delete image;
    page.images.clear();
    for (PageGraphicGroup* group : page.graphics) delete group;
    page.graphics.clear();
    auto* image = new PageImage;
    SetRect(*image, RectOf(page));
    image->stamp = 1;
    page.images.push_back(image);
}

void GroupPageGraphics(CTextPage& page) {
    ClusterList bands;
    std::vector<PageGraphicGroup*> groups;
    groups.swap(page.graphics);
    for (PageGraphicGroup* group : groups) {
        if (!group) continue;
        // Both directions must be small: a rule 100 long and 1 thick stays.
        if (!group->visible || (group->w <= 2 && group->h <= 2)) {
            delete group;
        } else if (group->clipped) {
            TriageClipped(page, group);
        } else {
            bands.push_back(BandOfOne(group));
        }
    }
    if (bands.empty()) {
        GroupPageImages(page);
        return;
    }

    SortBy(bands, true);
    SweepMerge(
        bands, [](const RectF& a, const RectF& b) { return RectIntersection(b, a).h > 0; },
        [](GraphicCluster& anchor, GraphicCluster& next) {
            for (auto& sub : next.subClusters) anchor.subClusters.push_back(std::move(sub));
        });
    // The clusters of a band are still in top order, so they are sorted by left edge before the
    // second sweep. Because bands chain, two groups can share a cluster with a vertical gap
    // between them.
    for (auto& band : bands) {
        SortBy(band->subClusters, false);
        SweepMerge(
            band->subClusters,
            [](const RectF& a, const RectF& b) { return RectIntersection(b, a).w > 0; },
            [](GraphicCluster& anchor, GraphicCluster& next) {
                anchor.members.insert(anchor.members.end(), next.members.begin(),
                                      next.members.end());
            });
        auto& clusters = band->subClusters;
        for (auto& cluster : clusters) {
            if (IsDense(*cluster)) {
                TurnIntoImage(page, *cluster);
                // The cluster's groups are already deleted, so it must not reach the loop that
                // collects survivors. The empty slot is erased after this loop, since erasing now
                // would upset the iteration.
                cluster.reset();
            }
        }
        clusters.erase(std::remove(clusters.begin(), clusters.end(), nullptr), clusters.end());
    }

    // Has to follow the last AppendImage and precede the covering test, so that groups are
    // compared with the merged boxes.
    GroupPageImages(page);

    std::vector<PageGraphicGroup*> kept;
    for (auto& band : bands) {
        for (auto& cluster : band->subClusters) {
            for (PageGraphicGroup* group : cluster->members) {
                if (PageImage* image = FindCoveringImage(page, *group)) {
                    // Later groups meet the grown box: an image ending at 100 takes a filled group
                    // ending at 102 and can then take one ending at 104.
                    SetRect(*image, RectUnion(RectOf(*image), RectOf(*group)));
                    delete group;
                } else {
                    kept.push_back(group);
                }
            }
        }
    }
    std::stable_sort(kept.begin(), kept.end(), ByStamp);
    page.graphics = std::move(kept);

    // Comes last because it deletes the paths too, and they must be back in page.graphics for
    // that.
    if (page.images.size() > 10000) ReplaceImagesWithPageImage(page);
}

}  // namespace nsPDFData
