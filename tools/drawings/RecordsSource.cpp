/*
 * Turns finished paintings into the text of a C++ array, one entry per drawing: the region count,
 * then all points, then all notes. Points and notes are written by separate loops over the same
 * list, so equal positions belong to the same region. The array is declared with two entries, so
 * no more than two drawings may be passed.
 */
#include "RecordsSource.h"

#include <fstream>
#include <sstream>

bool WriteRecordsSource(const std::string& path, const std::vector<FinishedDrawing>& drawings)
{
    std::ostringstream s;
    s << "// Made by tools/drawings from the drawings it draws (scripts/make-drawings.sh); do not "
         "edit.\n"
         "// For each region, in the order Paint By Music fills them: a point inside it and the "
         "note\n"
         "// whose colour it has in the finished picture.\n"
         "#include \"view/PaintingRecord.h\"\n\n"
         "const PaintingRecord BuiltInPaintings[2] = {\n";
    for (const FinishedDrawing& d : drawings) {
        s << "    {" << d.painting.size() << ",\n     {";
        for (size_t i = 0; i < d.painting.size(); ++i) {
            // Breaks the line before every eighth point, so indices 0 to 7 share the first line.
            if (i > 0)
                s << (i % 8 == 0 ? ",\n      " : ", ");
            s << "{" << d.painting[i].x << ", " << d.painting[i].y << "}";
        }
        s << "},\n     {";
        for (size_t i = 0; i < d.painting.size(); ++i) {
            if (i > 0)
                s << (i % 24 == 0 ? ",\n      " : ", ");
            s << d.painting[i].note;
        }
        s << "}},\n";
    }
    s << "};\n";
    std::ofstream file(path, std::ios::trunc);
    file << s.str();
    return static_cast<bool>(file);
}
