// SPDX-License-Identifier: GPL-3.0-or-later
// readPicture on any bytes, read from a real file as the program reads it: it
// either gives a picture within the allocation limit or throws DataFileError
// naming the file. Nothing else: no crash, no other exception, no undefined
// behaviour, no allocation beyond the limit.
#include "shell/errors.h"
#include "shell/files.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {
std::string path;
int fd = -1;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A memory file system: the fuzzer rewrites the file a million times.
    char name[] = "/dev/shm/verminas-fuzz-XXXXXX.gif";
    fd = mkstemps(name, 4);
    if (fd < 0) std::abort();
    path = name;
    // Image plugins are found through the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    std::atexit([] { unlink(path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    const QString file = QString::fromStdString(path);
    try {
        const QImage image = shell::readPicture(file);
        if (image.isNull()) std::abort();
        if (image.sizeInBytes() > qsizetype(shell::MaxPictureMegabytes) * 1024 * 1024) std::abort();
    } catch (const shell::DataFileError& e) {
        if (e.path() != file || e.reason().isEmpty()) std::abort();
    }
    return 0;
}
