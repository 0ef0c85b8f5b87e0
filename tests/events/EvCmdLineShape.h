// The shape of a command list in one text, for comparing lists in tests.
#pragma once

#include "TD_Event.h"

#include <initializer_list>
#include <string>
#include <utility>

// "code@indent" per line, blank-separated.
inline std::string Shape(const TTavEventScriptList& List)
{
    std::string s;
    for (int i = 0; i < List.GetCount(); ++i) {
        const TTavEventScriptLine& l = *List.GetLine(i);
        s += (i ? " " : "") + std::to_string(l.Code) + "@" + std::to_string(l.Indent);
    }
    return s;
}

// Replaces the list with lines of (code, indent), no text and no parameters.
inline void BuildLines(TTavEventScriptList& List, std::initializer_list<std::pair<int32_t, int32_t>> Lines)
{
    List.Clear();
    for (const auto& [code, indent] : Lines)
        List.Add(code, indent);
}
