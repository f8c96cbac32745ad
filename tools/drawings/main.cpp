// Draws the two colouring drawings, writes them as 8-bit bitmaps into res/bmp, their built-in
// paintings as view/BuiltInPaintings.cpp, and both finished pictures as PNG files to look at.
// Usage: kelumi_drawings <repository root> <folder for the finished pictures>
#include "Bitmap8.h"
#include "Pictures.h"
#include "RecordsSource.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>

// Each drawing is finished, reported and saved in turn, and failures are gathered so that one run
// shows them all. The paintings are written only if nothing failed. The exit code is 2 for wrong
// arguments, 1 for a failure and 0 for success.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <repository root> <folder for the finished pictures>\n",
                     argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    // Creates missing parent folders too, so the pictures can be saved into a new folder.
    QDir().mkpath(out);

    struct Job {
        LineArt art;
        DrawingPlan plan;
        const char* bitmap;
        const char* finished;
    };
    // The order here is the order of the entries in the generated array.
    Job jobs[] = {
        {DrawSpring(), SpringPlan(), "res/bmp/184_spring.bmp", "184_spring_finished.png"},
        {DrawBeetle(), BeetlePlan(), "res/bmp/194_beetle.bmp", "194_beetle_finished.png"}};
    std::vector<FinishedDrawing> drawings;
    bool ok = true;
    for (const Job& job : jobs) {
        FinishedDrawing d = FinishDrawing(job.art, job.plan);
        for (const std::string& problem : d.problems)
            std::fprintf(stderr, "%s\n", problem.c_str());
        for (const std::string& note : d.notes)
            std::fprintf(stderr, "%s\n", note.c_str());
        // Unlike &&, &= still carries out the saving calls below after an earlier failure.
        ok &= d.problems.empty();
        std::printf("%s: %zu regions\n", job.plan.name.c_str(), d.painting.size());
        // Setting this variable to any value, even an empty one, lists every row of the painting.
        if (std::getenv("KELUMI_DRAWINGS_LIST"))
            for (const RecordRow& row : d.painting)
                std::printf("  (%d, %d) note %d\n", row.x, row.y, row.note);
        ok &= WriteBitmap8((root + "/" + job.bitmap).toStdString(), d.width, d.height, d.indices,
                           d.colourTable);
        ok &= d.finished.save(out + "/" + job.finished, "PNG");
        // Saved beside the finished picture, under its full name with .problems.png added.
        if (!d.problems.empty())
            d.problemMap.save(out + "/" + job.finished + ".problems.png", "PNG");
        // d is moved from here, so everything that reads it must come before.
        drawings.push_back(std::move(d));
    }
    if (!ok) {
        std::fprintf(stderr, "the drawings are not fit to ship; the paintings were not written\n");
        return 1;
    }
    return WriteRecordsSource((root + "/view/BuiltInPaintings.cpp").toStdString(), drawings) ? 0
                                                                                             : 1;
}
