// The process bench_zipextract times: one extraction as the ZIP browser does it
// (into ziptemp, the folder removed afterwards as when the browser closes),
// linking only what an extraction uses, as the tool it is timed against does.
// Arguments: [--peak] [archive]. Without an archive it only starts and ends;
// --peak prints the process's peak memory in KiB at the end.
#include "../BenchSupport.h"

#include "core/ZipExtract.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    const bool peak = argc > 1 && std::strcmp(argv[1], "--peak") == 0;
    const int archiveArg = peak ? 2 : 1;
    if (archiveArg < argc) {
        const QString archive = QFile::decodeName(argv[archiveArg]);
        const QString folder = ZipExtract::extractionFolder(QFileInfo(archive).fileName());
        if (ZipExtract::extract(archive, folder).code != ZipExtract::Result::Ok)
            return 2;
        if (!ZipExtract::removeFolder(folder))
            return 3;
    }
    if (peak)
        std::printf("%.0f\n", Bench::statusMiB("VmHWM:") * 1024);
    return 0;
}
