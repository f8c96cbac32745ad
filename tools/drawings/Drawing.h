#pragma once
// Turns a line drawing into the picture the program ships: outlines given a solid pure-white core,
// grey levels reduced to the picture's colour table, slivers too small for a child's click merged
// into the outline, and the built-in painting worked out from the regions that result.
#include "LineArt.h"
#include "Regions.h"

#include <QImage>
#include <QRgb>
#include <string>
#include <vector>

struct RecordRow {
    int x = 0;
    int y = 0;
    int note = 0;
};

struct ColourRun {
    int note = 0;
    int length = 0;
};

struct DrawingPlan {
    std::string name;
    int tableSize = 256;               // entries of the colour table, evenly spaced greys
    int smallestRegion = 80;           // pixels; anything smaller becomes outline
    int regionCount = 0;               // regions the painting must list
    std::vector<RecordRow> firstRows;  // the painting starts with these, in this order
    RecordRow lastRow;
    std::vector<ColourRun> leadingRuns;   // colour runs the painting starts with
    std::vector<ColourRun> trailingRuns;  // and ends with (last run last)
};

struct FinishedDrawing {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;  // colour-table index per pixel, top row first
    std::vector<QRgb> colourTable;
    std::vector<RecordRow> painting;
    QImage finished;    // every region of the painting filled with its note's colour
    QImage problemMap;  // the drawing with every region left out of the painting shown in magenta
    std::vector<std::string> problems;
    std::vector<std::string> notes;  // worth a look, but no reason to refuse the drawing
};

FinishedDrawing FinishDrawing(const LineArt& art, const DrawingPlan& plan);

QRgb NoteColour(int note);
