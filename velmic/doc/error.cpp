// Messages of the document's errors. Texts with a value pick an Italian or an
// English template; fixed texts go through the translation table.
#include "velmic/doc/error.hpp"

#include "velmic/i18n/pick.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic::doc {

std::string Error::text() const {
  switch (kind) {
    case Kind::NoSuchSheet: return i18n::pick("Il foglio {} non esiste.", "The sheet {} does not exist.", value);
    case Kind::NameRepeated: return i18n::pick("Il nome {} è ripetuto.", "The name {} is repeated.", value);
    case Kind::PageNameTaken:
      return i18n::pick("Esiste già una pagina chiamata {}.", "A page called {} already exists.", value);
    case Kind::Fixed: return std::string(i18n::tr(std::string_view(value)));
    case Kind::Engine: return engine.display();
    case Kind::Message: return value;
  }
  return value;
}

}  // namespace Velmic::doc
