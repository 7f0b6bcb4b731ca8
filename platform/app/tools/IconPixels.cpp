// Build-time tool: turns a PNG picture of the icon into the form the program
// reads without an image library (see IconPixels.h).
// Usage: spindo-icon-pixels PICTURE.png OUTPUT

#include "platform/app/IconPixels.h"

#include <QFile>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE.png OUTPUT\n", argv[0]);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot read the picture %s\n", argv[0], argv[1]);
        return 1;
    }
    QFile output(QString::fromLocal8Bit(argv[2]));
    const QByteArray bytes = platform::IconPixelsBytes(picture);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
