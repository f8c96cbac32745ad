// kelumi_artwork pictures <res folder>
//     draws every picture and writes <res folder>/bmp/<id>_<name>.bmp, icon/128_icon.bmp and the
//     desktop icon's sizes, icon/hicolor/<size>x<size>/apps/kelumi.png
// kelumi_artwork contact-sheet <target.png> <picture>...
//     reads the pictures back from their files and puts them side by side on one sheet
// kelumi_artwork screen <res folder> <background id> <note> <target.png>
//     puts the shipped background, shape, keyboard and staff of a note together as on screen
// kelumi_artwork icon-panels <icon theme folder> <target.png>
//     shows the desktop icon's sizes on a light and a dark panel
#include "BmpWriter.h"
#include "ContactSheet.h"
#include "DesktopIcon.h"
#include "IconPanels.h"
#include "Paint.h"
#include "Pictures.h"
#include "PngWriter.h"
#include "ScreenPreview.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

namespace artwork {
namespace {

QString BitmapPath(const QString& res, int id, const QString& name)
{
    return QString("%1/bmp/%2_%3.bmp").arg(res).arg(id).arg(name);
}

// Scenes and the title are smooth gradients: light error diffusion hides banding. Pictures drawn
// through the transparency mask keep pure black for their ground only; the keyboard has none.
constexpr QuantiseOptions kSmooth{
    .tableSize = 256, .colours = 256, .keepPureBlack = false, .dither = 0.75f};
constexpr QuantiseOptions kIcon{
    .tableSize = 256, .colours = 256, .keepPureBlack = false, .dither = 0.0f};
constexpr QuantiseOptions kOnPureBlack{
    .tableSize = 256, .colours = 256, .keepPureBlack = true, .dither = 0.0f};
// The blank keyboard and staff leave room in their tables for the colours of a marked key or note.
constexpr QuantiseOptions kKeyboard{
    .tableSize = 256, .colours = 192, .keepPureBlack = false, .dither = 0.0f};
constexpr QuantiseOptions kStaff{
    .tableSize = 199, .colours = 199, .keepPureBlack = true, .dither = 0.0f};

void WritePictures(const QString& res)
{
    QDir().mkpath(res + "/bmp");
    QDir().mkpath(res + "/icon");

    WriteBmp8(BitmapPath(res, 108, "splash"), Quantise(DrawSplash(), kSmooth));
    WriteBmp4(BitmapPath(res, 128, "toolbar"), DrawToolbarStrip());
    WriteBmp8(res + "/icon/128_icon.bmp", Quantise(DrawIcon(), kIcon));
    for (int size : kDesktopIconSizes) {
        const QString path = DesktopIconPath(res + "/icon/hicolor", size);
        QDir().mkpath(QFileInfo(path).path());
        WritePng(path, DrawDesktopIcon(size));
    }
    WriteBmp8(BitmapPath(res, 148, "seascape"), Quantise(DrawSeascape(1024, 768), kSmooth));
    WriteBmp8(BitmapPath(res, 163, "moonscape"), Quantise(DrawMoonscape(), kSmooth));
    for (int n = 0; n < kNotes; ++n)
        WriteBmp8(BitmapPath(res, 151 + n, QString("shape_") + kNoteNames[n]),
                  Quantise(DrawShape(n), kOnPureBlack));

    // The keyed keyboards and written staffs share the blank picture's palette and pixels
    // everywhere but at their key or note.
    const QImage blankKeyboard = DrawKeyboard(kNoNote);
    const IndexedImage keyboard = Quantise(blankKeyboard, kKeyboard);
    WriteBmp8(BitmapPath(res, 130, "keyboard"), keyboard);
    for (int n = 0; n < kNotes; ++n)
        WriteBmp8(
            BitmapPath(res, 131 + n, QString("keyboard_") + kNoteNames[n]),
            QuantiseVariant(keyboard, blankKeyboard, DrawKeyboard(n), 256 - keyboard.chosen, 256));

    const QImage blankStaff = DrawStaff(kNoNote);
    const IndexedImage staff = Quantise(blankStaff, kStaff);
    WriteBmp8(BitmapPath(res, 170, "staff"), staff);
    for (int n = 0; n < kNotes; ++n)
        WriteBmp8(BitmapPath(res, 171 + n, QString("staff_") + kNoteNames[n]),
                  QuantiseVariant(staff, blankStaff, DrawStaff(n), 256 - staff.chosen, 256));
}

}  // namespace
}  // namespace artwork

namespace {

// The offscreen platform complains about a missing per-user runtime folder it never uses here;
// everything else Qt says is passed on.
void QuietAboutRuntimeFolder(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith("QStandardPaths:"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv)
{
    // Drawing needs no screen; the offscreen platform gives Qt its fonts without one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietAboutRuntimeFolder);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 3 && args[1] == "pictures") {
            artwork::WritePictures(args[2]);
            return 0;
        }
        if (args.size() == 6 && args[1] == "screen") {
            artwork::WriteScreenPreview(args[2], args[3].toInt(), args[4].toInt(), args[5]);
            return 0;
        }
        if (args.size() == 4 && args[1] == "icon-panels") {
            artwork::WriteIconPanels(args[2], args[3]);
            return 0;
        }
        if (args.size() >= 4 && args[1] == "contact-sheet") {
            artwork::WriteContactSheet(args.mid(3), args[2]);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelumi_artwork: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: kelumi_artwork pictures <res folder>\n"
                 "       kelumi_artwork contact-sheet <target.png> <picture>...\n"
                 "       kelumi_artwork screen <res folder> <background id> <note> <target.png>\n"
                 "       kelumi_artwork icon-panels <icon theme folder> <target.png>\n");
    return 2;
}
