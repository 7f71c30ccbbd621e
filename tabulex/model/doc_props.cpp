// Document properties as a generic JSON value.
#include "tabulex/model/doc_props.hpp"

#include <nlohmann/json.hpp>

namespace tabulex_model::workbook {

nlohmann::json doc_props_value(const DocProps& props) {
  return nlohmann::json{{"title", props.title},     {"subject", props.subject},   {"author", props.author},
                        {"company", props.company}, {"keywords", props.keywords}, {"description", props.description}};
}

}  // namespace tabulex_model::workbook
