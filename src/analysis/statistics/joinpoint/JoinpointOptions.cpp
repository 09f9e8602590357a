#include "JoinpointOptions.h"

namespace morbane::joinpoint {

std::optional<Model> ModelNamed(std::string_view name) {
  if (name == "log") return Model::Log;
  if (name == "linear") return Model::Linear;
  return std::nullopt;
}

std::optional<Selection> SelectionNamed(std::string_view name) {
  if (name == "wbic") return Selection::Wbic;
  if (name == "bic") return Selection::Bic;
  if (name == "bic3") return Selection::Bic3;
  return std::nullopt;
}

std::string_view NameOf(Model model) { return model == Model::Log ? "log" : "linear"; }

std::string_view NameOf(Selection selection) {
  switch (selection) {
    case Selection::Bic: return "bic";
    case Selection::Bic3: return "bic3";
    case Selection::Wbic: break;
  }
  return "wbic";
}

}  // namespace morbane::joinpoint
