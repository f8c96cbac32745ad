#pragma once
// FrameRecord: what the view's off-screen frame holds, layer by layer, so that a repaint composes
// again only the areas where something changed. A note changes the keyboard, the staff and the
// shape, a small part of the frame; the scene under them stays as it is.
//
// A frame is a stack of layers, bottom first, each a picture in a rectangle of the client, drawn
// each over the ones below. Composing every layer again inside an area gives there exactly the
// pixels a whole new frame would have, so a frame brought up to date area by area is the same,
// pixel for pixel, as one composed from nothing. An area wholly inside an opaque layer needs
// nothing below that layer.
//
// Owns the layers of the frame last composed, the client size it was composed for and the areas
// drawn over since. Until a first frame is recorded, and after a change of client size, the whole
// client is to compose.
#include <cstddef>
#include <vector>

#include "platform/core/Types.h"

struct FrameLayer {
    int resourceId = 0;   // the picture lying there; 0 for none
    RECT rect{};          // where it lies, in client pixels; empty for none
    bool opaque = false;  // it covers every pixel of rect
    // Its pixels change while its picture and place stay (a drawing being painted), so it is
    // composed again at every repaint.
    bool changesInPlace = false;
};

class FrameRecord {
public:
    // The areas of a client of cw x ch where the frame recorded and a frame of layers differ,
    // each inside the client, none inside another.
    std::vector<RECT> ChangedAreas(const std::vector<FrameLayer>& layers, int cw, int ch) const;
    // The frame now holds layers, composed for a client of cw x ch.
    void Record(std::vector<FrameLayer> layers, int cw, int ch);
    // Something other than the layers was drawn over area of the frame (a note's shape drawn
    // straight onto the window): until the next Record it is among the changed areas. An empty
    // area changes nothing.
    void MarkChanged(const RECT& area);
    // The picture of the bottom layer (the scene) of the frame recorded; 0 while none is.
    int BottomResourceId() const;

private:
    std::vector<FrameLayer> m_layers;
    std::vector<RECT> m_drawnOver;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    bool m_recorded = false;
};

// The lowest of layers to draw inside area: the topmost opaque one that covers the whole area
// (the layers under it do not show there), or 0.
std::size_t FirstLayerShownIn(const std::vector<FrameLayer>& layers, const RECT& area);

// The part of rect inside clip; empty (right <= left or bottom <= top) when they do not meet.
RECT IntersectionOf(const RECT& rect, const RECT& clip);
