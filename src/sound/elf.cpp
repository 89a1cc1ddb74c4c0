// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/elf.h"

#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace sound::elf {

// Checks a library file before it is loaded: it opens it read-only, confirms a regular file, reads
// the ELF header to match magic, word size and program-header entry size, then reads every program
// header and checks each segment's file bytes fit inside the file. It returns the first reason
// found, or an empty string.
std::string libraryFileFault(const std::string& path)
{
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer before the S_ISREG check
    // rejects it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::strerror(errno);
    struct Closer {
        int fd;
        // Closes the descriptor on every return below.
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (fstat(fd, &st) != 0) return std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "not a file";
    const auto size = static_cast<unsigned long long>(st.st_size);
    ElfW(Ehdr) header;
    if (pread(fd, &header, sizeof header, 0) != ssize_t(sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return "not a library";
    if (header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        header.e_phentsize != sizeof(ElfW(Phdr)))
        return "a library for another machine";
    if (header.e_phoff + static_cast<unsigned long long>(header.e_phnum) * sizeof(ElfW(Phdr)) > size)
        return "damaged (cut short)";
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    const ssize_t bytes = ssize_t(segments.size() * sizeof(ElfW(Phdr)));
    if (pread(fd, segments.data(), bytes, off_t(header.e_phoff)) != bytes) return "damaged (cut short)";
    for (const ElfW(Phdr)& s : segments)
        if (s.p_offset > size || s.p_filesz > size - s.p_offset) return "damaged (cut short)";
    return {};
}

}  // namespace sound::elf
