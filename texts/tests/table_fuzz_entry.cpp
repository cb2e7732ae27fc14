// Fuzzing entry point: any bytes, read as each kind of table file for some language, must
// come back as rows and faults, never as a crash or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "texts/item_names.h"
#include "texts/languages.h"
#include "texts/table_format.h"
#include "texts/table_rules.h"
#include "texts/text_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks a second language besides English, so that the per-language rules
  // (right-to-left scripts, Persian, Greek, Turkish, Japanese) get their turn.
  const std::string_view other = texts::kSupportedLanguages[size == 0 ? 0 : data[0] % texts::kSupportedLanguages.size()];
  for (const texts::KindInfo& info : texts::kKinds) {
    const texts::ParsedTable parsed = texts::parseTable(info.kind, bytes);
    for (const std::string_view code : {texts::kDefaultLanguage, other}) {
      texts::checkTable(info.kind, code, parsed.rows);
    }
    texts::checkSameValues({{texts::kDefaultLanguage, &parsed.rows}, {other, &parsed.rows}});
    for (const texts::TableRow& row : parsed.rows) texts::splitItemName(row.text);
  }
  texts::splitItemName(bytes);
  texts::findModule(bytes);
  texts::checkedLanguage(bytes);
  return 0;
}
