// Orvandel - tests/support/FileChecks.h
// Small file helpers for tests that look at what the program left on disk.
// They use the standard library only, not the program's own file layer.

#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace orvtest {

// The whole content of path; empty when it cannot be read.
std::string readWhole(const std::string& path);
// Replaces path with bytes; false on failure.
bool writeWhole(const std::string& path, const std::string& bytes);
// Writes a shell script ("#!/bin/sh\n" + body) to path and makes it executable.
bool writeScript(const std::string& path, const std::string& body);
// True when something (a file, directory or link) is at path.
bool exists(const std::string& path);
// The entry names of dir, sorted; empty when it cannot be listed.
std::vector<std::string> sortedNames(const std::string& dir);
// Removes path with everything below it; nothing when it is not there.
void removeAll(const std::string& path);
// Makes dir and any missing parents; returns dir.
std::string makeDirs(const std::string& dir);
// Size of the regular file at path; -1 when there is none.
long sizeOf(const std::string& path);
// Modification time of path in seconds; -1 when it does not exist.
std::time_t mtimeOf(const std::string& path);
// Sets the modification (and access) time of path; false on failure.
bool setMtime(const std::string& path, std::time_t when);

// The folder of files other programs wrote, beside the project; tests that
// read it skip, saying so, when it is absent.
extern const std::string kRealData;
// Copies the real file name from kRealData into dir; false when it is not
// there (or cannot be copied).
bool bringRealFile(const std::string& name, const std::string& dir);

}  // namespace orvtest
