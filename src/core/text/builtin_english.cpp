// Built-in English texts of the UI text table, made from the one list of texts in text_ids.h.
#include "core/text/builtin_english.h"

#include <iterator>

namespace swz {

#define SWZ_BUILTIN_ENGLISH(name, index, english) BuiltinText{text::name, english},
const BuiltinText kBuiltinEnglish[] = {SWZ_TEXT_IDS(SWZ_BUILTIN_ENGLISH)};
#undef SWZ_BUILTIN_ENGLISH

const std::size_t kBuiltinEnglishCount = std::size(kBuiltinEnglish);

} // namespace swz
