#pragma once

#include "core/text/text_ids.h"

#include <cstddef>

namespace swz {

// One built-in English text of the UI text table. Every named text (text_ids.h) is listed;
// the rest of the 6300 slots are reserved and hold a single blank.
struct BuiltinText
{
    TextId id;
    const char16_t *text;
};

extern const BuiltinText kBuiltinEnglish[];
extern const std::size_t kBuiltinEnglishCount;

} // namespace swz
