/*
 * Finds the parts of a composed frame that are out of date by comparing the recorded layer stack
 * with a new one, position by position. ChangedAreas only reads the record; Record replaces it and
 * forgets the marked areas, so it belongs after the composing. Both area lists grow through
 * AddArea, which keeps out empty and nested rectangles.
 */
#include "view/FrameRecord.h"

#include <algorithm>

namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameLayer(const FrameLayer& a, const FrameLayer& b)
{
    return a.resourceId == b.resourceId && SameRect(a.rect, b.rect) && a.opaque == b.opaque &&
           !a.changesInPlace && !b.changesInPlace;
}

// Adds area unless an area already listed holds it; drops the listed ones it holds.
void AddArea(std::vector<RECT>& areas, const RECT& area)
{
    if (IsEmpty(area))
        return;
    for (const RECT& listed : areas)
        if (Contains(listed, area))
            return;
    // Partial overlaps stay: (0,0,10,10) and (5,5,15,15) are both listed, until (0,0,20,20)
    // replaces the two.
    std::erase_if(areas, [&](const RECT& listed) { return Contains(area, listed); });
    areas.push_back(area);
}

}  // namespace

RECT IntersectionOf(const RECT& rect, const RECT& clip)
{
    // Spans 0 to 10 and 20 to 30 give left 20 and right 10, which IsEmpty recognises.
    return {std::max(rect.left, clip.left), std::max(rect.top, clip.top),
            std::min(rect.right, clip.right), std::min(rect.bottom, clip.bottom)};
}

std::vector<RECT> FrameRecord::ChangedAreas(const std::vector<FrameLayer>& layers, int cw,
                                            int ch) const
{
    const RECT client{0, 0, cw, ch};
    std::vector<RECT> areas;
    // Layers pair up by index, so a different count makes the whole client one area.
    if (!m_recorded || cw != m_clientWidth || ch != m_clientHeight ||
        layers.size() != m_layers.size()) {
        AddArea(areas, client);
        return areas;
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (SameLayer(layers[i], m_layers[i]))
            continue;
        // Where the layer was, what lay under it shows again; where it is now, it shows.
        AddArea(areas, IntersectionOf(m_layers[i].rect, client));
        AddArea(areas, IntersectionOf(layers[i].rect, client));
    }
    // MarkChanged stores areas unclipped; they are cut to the client here.
    for (const RECT& area : m_drawnOver)
        AddArea(areas, IntersectionOf(area, client));
    return areas;
}

void FrameRecord::Record(std::vector<FrameLayer> layers, int cw, int ch)
{
    m_layers = std::move(layers);
    m_clientWidth = cw;
    m_clientHeight = ch;
    m_recorded = true;
    m_drawnOver.clear();
}

void FrameRecord::MarkChanged(const RECT& area) { AddArea(m_drawnOver, area); }

int FrameRecord::BottomResourceId() const
{
    return m_recorded && !m_layers.empty() ? m_layers.front().resourceId : 0;
}

std::size_t FirstLayerShownIn(const std::vector<FrameLayer>& layers, const RECT& area)
{
    // The body sees size - 1 down to 0; an empty stack skips it and also returns 0, then no valid
    // index.
    for (std::size_t i = layers.size(); i-- > 0;)
        if (layers[i].opaque && Contains(layers[i].rect, area))
            return i;
    return 0;
}
