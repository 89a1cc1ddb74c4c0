// SPDX-License-Identifier: GPL-3.0-or-later
// The dynamic loader maps a library's segments as its headers give them and
// dies of SIGBUS when a segment reaches past the end of a cut-short file, so a
// system library's file is checked before it is loaded.
#pragma once

#include <string>

namespace sound::elf {

// Empty when path is an ELF file of this machine's class whose every segment
// lies within it; otherwise why not, in a few words.
std::string libraryFileFault(const std::string& path);

}  // namespace sound::elf
