// SPDX-License-Identifier: GPL-3.0-or-later
// Systems without a back end: every player is silent.
#include "sound/backend.h"

namespace sound {

Backend* systemBackend() { return nullptr; }

}  // namespace sound
