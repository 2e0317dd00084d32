// Orvandel - core/FileUtil.h
// Small path, file and text helpers used by every subsystem.

#pragma once

#include <string>

// dir cut to (254 - length of name) characters, "/", then name: at most 255
// characters in all.
std::string joinPath(const std::string& dir, const std::string& name);
