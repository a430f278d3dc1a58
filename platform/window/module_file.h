// module_file.h -- whether the window module's file holds every byte the
// dynamic loader will map from it.
#pragma once

#include <string>

// Reads the ELF header and program headers of the file at path and checks
// that the file holds them whole and, for every PT_LOAD segment, the bytes
// from p_offset to p_offset + p_filesz. dlopen maps those segments without
// looking at the file's size, and a page that lies past the end of the file
// ends the program with SIGBUS when first touched: a module cut short (a
// broken install, a disk that filled up during an upgrade) must be refused
// before it is loaded.
//
// False, with reason ("cut short: ...") saying what is missing, when the
// file is short of any of that or its program headers are not of this
// machine's form. True for a file whose headers are whole and name only
// bytes it holds, and for a file that cannot be opened or is no ELF file of
// this machine's class and byte order: the dynamic loader refuses those
// itself, with its own reason, after reading (not mapping) their first
// bytes. Every offset and size read from the file is checked with
// arithmetic that cannot overflow.
bool ModuleFileWhole(const std::string& path, std::string& reason);
