// Draws the legend strip that sits under the trace and stores it as an 8-bit Windows bitmap.
//
//   legendgen <output.bmp>
//
// The picture is built into the program as a resource; this tool only remakes it on demand.
// It always renders on the offscreen platform, so that no display's font settings reach the
// output: the same machine always writes the same bytes.

#include <QByteArray>
#include <QGuiApplication>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <exception>

#include "BmpWriter.h"
#include "IndexedPicture.h"
#include "LegendArt.h"
#include "StepGradient.h"

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: legendgen <output.bmp>\n");
        return 2;
    }

    try {
        // Red and green rise from 153, 147 at the left edge to 199, 196 at the right one, blue
        // stays 255; the band on column 485 is the window's background colour 175, 171, 255.
        const legendgen::StepGradient gradient(legendgen::LegendArt::kWidth, qRgb(153, 147, 255),
                                               qRgb(199, 196, 255), 485, 60);
        const legendgen::LegendArt art;
        const legendgen::IndexedPicture picture = legendgen::Compose(gradient, art.Layers());
        const QByteArray bytes = legendgen::EncodeBmp(picture);

        QSaveFile file(args.at(1));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            std::fprintf(stderr, "legendgen: cannot write %s: %s\n", qPrintable(args.at(1)),
                         qPrintable(file.errorString()));
            return 1;
        }
        std::printf("legendgen: wrote %s (%dx%d, %zu palette entries in use)\n", qPrintable(args.at(1)),
                    picture.width, picture.height, picture.palette.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "legendgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
