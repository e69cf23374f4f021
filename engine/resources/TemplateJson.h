// Inside the resources module: reading template and scene text. The JSON library stays
// in TemplateJson.cpp; this header does not expose it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Template.h"

namespace eng::templates {

// Loads a template a node refers to. On failure: nullptr, with `fault` saying why as the
// referring file sees it (the referenced file logs its own fault).
using Resolver = std::function<std::shared_ptr<const Template>(const std::string& path, std::string& fault)>;

// Parses and validates one template; nullptr with `fault` ("children[0].scale: …").
// `path` names the template in its tree and in log lines; its last segment is the
// root's default name.
std::shared_ptr<const Template> parse(std::string_view text, const std::string& path, const Resolver& resolve,
                                      std::string& fault);

// The objects of a scene file; false with `fault`.
bool parseScene(std::string_view text, const std::string& name, const Resolver& resolve,
                std::vector<TemplateNode>& objects, std::string& fault);

// Unregistered component types are logged once per process; tests start over.
void forgetLoggedTypes();

}  // namespace eng::templates
