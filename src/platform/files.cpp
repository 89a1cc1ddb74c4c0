// SPDX-License-Identifier: GPL-3.0-or-later
// How a path is handed to the system and how it says why an open failed:
// Windows takes names as UTF-16 and reports through GetLastError, the others
// take the bytes Qt encodes and report through errno.
#include "platform/platform.h"

#include <QFile>
#include <cerrno>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

std::filesystem::path filePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

std::error_code lastOpenError()
{
#ifdef Q_OS_WIN
    return std::error_code(int(GetLastError()), std::system_category());
#else
    return std::error_code(errno, std::generic_category());
#endif
}

}  // namespace platform
