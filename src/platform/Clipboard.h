// Clipboard port for the program's private block formats. Each format number maps onto the
// MIME type "application/x-ardentale-<number>"; the bytes are stored as they are given.
#pragma once

#include <string>

std::string ClipboardMimeType(unsigned format);
// Replaces the clipboard's contents with one block.
void ClipboardSetBlock(unsigned format, const std::string& bytes);
bool ClipboardHasBlock(unsigned format);
// Returns false (and leaves bytes empty) when the clipboard holds no such block.
bool ClipboardGetBlock(unsigned format, std::string& bytes);
