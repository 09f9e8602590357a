#include "FormDefinition.h"

#include <stdexcept>

namespace morbane::forms {

const ComponentDefinition& FormDefinition::Component(std::string_view componentName) const {
  for (const ComponentDefinition& component : components)
    if (component.name == componentName) return component;
  throw std::out_of_range(name + " has no component " + std::string(componentName));
}

}  // namespace morbane::forms
