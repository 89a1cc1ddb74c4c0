// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace shell {

// Roles for assistive tools: labels are static text, image boxes graphics.
void installAccessibility();

}  // namespace shell
