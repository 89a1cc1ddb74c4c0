#pragma once

namespace shell {

// Roles for assistive tools: labels are static text, image boxes graphics.
void installAccessibility();

}  // namespace shell
