// dialog_paths.h -- the path texts of the load and save dialogs: their defaults,
// how they fit the input field, and when two names mean the same file.
//
// Paths are in the program's form, "\" between components and no drive
// letters (objfile/host_path.h). The dialogs show them with "/", since the
// font has no backslash. Pure text work: nothing here touches the disk.
#pragma once

#include <cstddef>
#include <string>

constexpr int PATTERN_FIELD_LENGTH = 50;  // cells of the load dialog's pattern field
constexpr int NAME_FIELD_LENGTH = 55;     // cells of the save dialog's name field
inline const std::string LOAD_PATTERN_TAIL = "\\DATA\\*.3MP";
inline const std::string SAVE_NAME_TAIL = "\\DATA\\NONAME.3MP";
inline const std::string OBJECT_EXTENSION = ".3MP";

// The current drive and directory as the dialogs put them in front of a
// default: CurrentDrive() + CurrentDirectory(), e.g. "\home\me\objects".
std::string CurrentPlace();

// `path` as a field of `fieldLength` cells can offer it: unchanged when it
// fits; otherwise relative to `place` (a directory as CurrentPlace gives it)
// when it lies below it and that fits; otherwise "". Letter case is ignored
// in the comparison with `place`, as the file system ignores it.
std::string FitPathToField(const std::string& path, const std::string& place, size_t fieldLength);

// `place` + `tail` (which begins with "\"), fitted to the field; when even
// that is too long, `tail` relative to the current directory ("DATA\*.3MP").
std::string DefaultPathInField(const std::string& place, const std::string& tail, size_t fieldLength);

// Everything of `pattern` up to and including its last "\"; "" when it has none.
std::string DirectoryOfPattern(const std::string& pattern);

// True when the name holds a wildcard ("*" or "?"), which no file can be
// created with.
bool HasWildcard(const std::string& name);

// The name with OBJECT_EXTENSION appended when its last component has no
// extension (holds no "."), so that the load dialog's "*.3MP" lists the file
// saved under it. A name that ends in a separator is left as it is.
std::string WithObjectExtension(const std::string& name);

// True when two names reach the same file: compared component by component
// (empty components ignored), without regard to letter case and to blanks at
// either end, a relative name being taken below `place`.
bool NamesSameFile(const std::string& a, const std::string& b, const std::string& place);
